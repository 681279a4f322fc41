/*
 * Turns a fatal read error into one console line: kind first, then file, then any detail.
 */
#include "common/failures.h"

namespace torven {

std::string FatalReadError::message() const {
  std::string text;
  switch (kind) {
    case ReadErrorKind::EndOfFile:
      text = "FATAL READ ERROR: end of file";
      break;
    case ReadErrorKind::BadValue:
      text = "FATAL READ ERROR: bad value";
      break;
    case ReadErrorKind::CannotOpen:
      text = "FATAL READ ERROR: cannot open";
      break;
  }
  // Wording follows the kind: "cannot open file 'a'", but "bad value in file 'a'".
  text += kind == ReadErrorKind::CannotOpen ? " file '" + file + "'" : " in file '" + file + "'";
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace torven
