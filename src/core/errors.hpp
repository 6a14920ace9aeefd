#pragma once
// The program's failures: one exception class per kind of run-time error, each carrying
// the French text that the error box shows. Nothing relies on hardware traps; the checks
// in arithmetic.hpp raise these explicitly.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace distorsia {

class DistorsiaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FloatDivisionByZero : public DistorsiaError {
public:
    FloatDivisionByZero();
};

class FloatOverflow : public DistorsiaError {
public:
    FloatOverflow();
};

class FloatInvalidOperation : public DistorsiaError {
public:
    FloatInvalidOperation();
};

class IntegerOverflow : public DistorsiaError {
public:
    IntegerOverflow();
};

// An integer that does not fit the range of its destination.
class RangeCheckError : public DistorsiaError {
public:
    RangeCheckError();
};

// Reading a trace point (or any list entry) past its end.
class ListIndexError : public DistorsiaError {
public:
    explicit ListIndexError(long long index);
};

// A text that is not a number under the separator in force.
class ConversionError : public DistorsiaError {
public:
    explicit ConversionError(std::string_view text);
};

class FileOpenError : public DistorsiaError {
public:
    explicit FileOpenError(std::string_view fileName);
};

// Creating, writing or replacing a file failed; the text names the file.
class FileWriteError : public DistorsiaError {
public:
    using DistorsiaError::DistorsiaError;
};

// The text of the error box: the error's text, followed by a full stop when it does not
// already end with one.
std::string ErrorBoxText(const std::exception& error);

} // namespace distorsia
