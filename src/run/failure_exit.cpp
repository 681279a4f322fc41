/*
 * Turns the exceptions caught at the library's entry into a console message and the end of the
 * process.
 */
#include "run/failure_exit.h"

#include <array>
#include <charconv>
#include <ostream>

#include "platform/platform.h"

namespace torven {

void end_after(const NumberedStop& stop) {
  if (stop.code != 0) {
    std::array<char, 16> digits{};
    // to_chars adds no terminating NUL, so the length comes from the returned end.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), stop.code).ptr;
    console() << "STOP ";
    console().write(digits.data(), end - digits.data());
    console() << '\n';
  }
  end_process(stop.code);
}

void end_after(const FatalReadError& error) {
  console() << error.message() << '\n';
  end_process(error.exit_code());
}

}  // namespace torven
