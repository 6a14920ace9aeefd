/*
 * Stores points in parallel vectors (x_, y_, colour_, and labels_ once any label is not empty).
 * Add and AddPoints append in constant time and clear inOrder_ when a point's x is below its
 * predecessor's. Every reader calls PutInOrder first, which stably sorts all the vectors together
 * by x. Readers therefore always see ascending x, with equal x in insertion order.
 */
#include "bench/trace.hpp"

#include "core/errors.hpp"

#include <algorithm>
#include <numeric>

namespace distorsia {

void Trace::Clear()
{
    x_.clear();
    y_.clear();
    colour_.clear();
    labels_.clear();
    inOrder_ = true;
}

void Trace::Reserve(std::size_t count)
{
    x_.reserve(count);
    y_.reserve(count);
    colour_.reserve(count);
}

void Trace::Add(double x, double y, std::string_view label, TColor colour)
{
    // The first non-empty label back-fills empty strings for the earlier points so that label
    // indices match x_. For example, if the third point is the first labelled, two empty strings
    // come first and the label lands at index 2.
    if (!label.empty() && labels_.size() < x_.size())
        labels_.resize(x_.size());
    // Only a strictly smaller x marks the trace unsorted; an equal x keeps the append order, which
    // the stable sort would give anyway.
    if (!x_.empty() && x < x_.back())
        inOrder_ = false;
    x_.push_back(x);
    y_.push_back(y);
    colour_.push_back(colour);
    if (!labels_.empty() || !label.empty())
        labels_.emplace_back(label);
}

void Trace::AddPoints(const TracePoint* points, std::size_t count, TColor colour)
{
    const std::size_t start = x_.size();
    x_.resize(start + count);
    y_.resize(start + count);
    colour_.resize(start + count, colour);
    if (!labels_.empty())
        labels_.resize(start + count);
    for (std::size_t i = 0; i < count; ++i) {
        // For i = 0 this compares with the last point already stored; start + i > 0 skips only the
        // first point of an empty trace. Earlier points of the batch are written before the next
        // comparison reads them.
        if (start + i > 0 && points[i].x < x_[start + i - 1])
            inOrder_ = false;
        x_[start + i] = points[i].x;
        y_[start + i] = points[i].y;
    }
}

void Trace::PutInOrder() const
{
    if (inOrder_)
        return;
    std::vector<std::size_t> order(x_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices rather than points, so one permutation reorders all the parallel vectors
    // alike. Stability keeps equal-x points in the order they were added.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return x_[a] < x_[b]; });
    auto permute = [&order](auto& values) {
        // Builds a new vector in sorted order and swaps it in; strings are moved, not copied.
        std::remove_reference_t<decltype(values)> sorted;
        sorted.reserve(values.capacity());
        for (std::size_t i : order)
            sorted.push_back(std::move(values[i]));
        values.swap(sorted);
    };
    permute(x_);
    permute(y_);
    permute(colour_);
    if (!labels_.empty())
        permute(labels_);
    inOrder_ = true;
}

double Trace::YValue(long long index) const
{
    // The bounds check comes before any sorting, so a bad index throws without reordering
    // anything.
    if (index < 0 || static_cast<unsigned long long>(index) >= y_.size())
        throw ListIndexError(index);
    PutInOrder();
    return y_[static_cast<std::size_t>(index)];
}

const std::vector<double>& Trace::XValues() const
{
    PutInOrder();
    return x_;
}

const std::vector<double>& Trace::YValues() const
{
    PutInOrder();
    return y_;
}

TColor Trace::Colour(std::size_t index) const
{
    if (index >= colour_.size())
        throw ListIndexError(static_cast<long long>(index));
    PutInOrder();
    return colour_[index];
}

std::string Trace::Label(std::size_t index) const
{
    if (index >= x_.size())
        throw ListIndexError(static_cast<long long>(index));
    PutInOrder();
    // An empty labels_ means no point was ever labelled, so every label reads as the empty string.
    return labels_.empty() ? std::string() : labels_[index];
}

} // namespace distorsia
