#include "bench/trace.hpp"

#include "core/errors.hpp"

#include <algorithm>
#include <iterator>

namespace distorsia {

void Trace::Clear()
{
    x_.clear();
    y_.clear();
    colour_.clear();
    labels_.clear();
}

void Trace::Reserve(std::size_t count)
{
    x_.reserve(count);
    y_.reserve(count);
    colour_.reserve(count);
}

void Trace::Add(double x, double y, std::string_view label, TColor colour)
{
    if (!label.empty() && labels_.size() < x_.size())
        labels_.resize(x_.size());
    const bool keepLabels = !labels_.empty() || !label.empty();

    if (x_.empty() || !(x < x_.back())) {
        x_.push_back(x);
        y_.push_back(y);
        colour_.push_back(colour);
        if (keepLabels)
            labels_.emplace_back(label);
        return;
    }
    // The first point whose x is greater than the new one: the new point goes just before it.
    const auto at = std::upper_bound(x_.begin(), x_.end(), x);
    const auto offset = std::distance(x_.begin(), at);
    x_.insert(at, x);
    y_.insert(y_.begin() + offset, y);
    colour_.insert(colour_.begin() + offset, colour);
    if (keepLabels)
        labels_.emplace(labels_.begin() + offset, label);
}

double Trace::YValue(long long index) const
{
    if (index < 0 || static_cast<unsigned long long>(index) >= y_.size())
        throw ListIndexError(index);
    return y_[static_cast<std::size_t>(index)];
}

std::string Trace::Label(std::size_t index) const
{
    if (index >= x_.size())
        throw ListIndexError(static_cast<long long>(index));
    return labels_.empty() ? std::string() : labels_[index];
}

} // namespace distorsia
