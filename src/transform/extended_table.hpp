#pragma once
// A fixed-size table of extended values, zero at start, for the transform component.
// The component holds five of them at a capacity of 2^21 points: about 168 MB that a run
// of 65,536 points barely touches. The storage is an anonymous private mapping, so its
// pages cost nothing until first written and read as zeros until then.
#include <cstddef>

namespace distorsia {

class ExtendedTable {
public:
    explicit ExtendedTable(std::ptrdiff_t size);
    ~ExtendedTable();
    ExtendedTable(const ExtendedTable&) = delete;
    ExtendedTable& operator=(const ExtendedTable&) = delete;

    // Checked access: an index outside 0 .. size() - 1 is the range-check error.
    long double& operator[](std::ptrdiff_t index)
    {
        Check(index);
        return values_[index];
    }
    const long double& operator[](std::ptrdiff_t index) const
    {
        Check(index);
        return values_[index];
    }

    std::ptrdiff_t size() const { return size_; }
    // Unchecked access for the component's own loops, which check their bounds once.
    long double* data() { return values_; }
    const long double* data() const { return values_; }

private:
    void Check(std::ptrdiff_t index) const
    {
        if (index < 0 || index >= size_)
            ThrowRangeError();
    }
    [[noreturn]] static void ThrowRangeError();

    long double* values_ = nullptr;
    std::ptrdiff_t size_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace distorsia
