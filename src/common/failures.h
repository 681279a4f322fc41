#pragma once
// The two failures that end the host process. They are thrown where they arise and caught only by
// ITORVEN, which closes every file, writes the message to the console and ends the process.

#include <string>

namespace torven {

// A numbered stop of the soil and earth-pressure calculations. Code 0 is the stop without a
// number: nothing is written and the process exits with 0.
struct NumberedStop {
  int code = 0;
};

// Kinds of fatal read error, each with its own exit code (none of them collides with the stop
// numbers 1, 2 and 4).
enum class ReadErrorKind : int {
  EndOfFile = 10,   // the file ended inside a record
  BadValue = 11,    // an item could not be read as the type its record expects
  CannotOpen = 12,  // the file could not be opened
};

struct FatalReadError {
  std::string file;
  ReadErrorKind kind = ReadErrorKind::EndOfFile;
  std::string detail;

  int exit_code() const { return static_cast<int>(kind); }
  // The console message: what went wrong and in which file.
  std::string message() const;
};

}  // namespace torven
