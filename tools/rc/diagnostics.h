#pragma once
// Compile errors carry the file and line they were found at; the message reads "file:line: error: text".

#include <stdexcept>
#include <string>

namespace kxrc {

struct Location {
    std::string file;
    int line = 0;
};

class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": error: " + message),
          where_(where), message_(message)
    {
    }
    const Location& Where() const { return where_; }
    const std::string& Message() const { return message_; }

private:
    Location where_;
    std::string message_;
};

}  // namespace kxrc
