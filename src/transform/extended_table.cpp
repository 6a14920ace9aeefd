#include "transform/extended_table.hpp"

#include "core/errors.hpp"

#include <new>
#include <sys/mman.h>

namespace distorsia {

ExtendedTable::ExtendedTable(std::ptrdiff_t size)
    : size_(size), bytes_(static_cast<std::size_t>(size) * sizeof(long double))
{
    if (size <= 0)
        throw RangeCheckError();
    // Zero-filled on demand by the kernel; no page is resident until it is written.
    void* block = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    values_ = static_cast<long double*>(block);
}

ExtendedTable::~ExtendedTable()
{
    munmap(values_, bytes_);
}

void ExtendedTable::ThrowRangeError()
{
    throw RangeCheckError();
}

} // namespace distorsia
