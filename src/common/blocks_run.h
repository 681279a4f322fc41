#pragma once
// The run state of WALMAIN: the records of the names file, and what one call of the run keeps
// from problem to problem.

#include <cstddef>
#include <string>

namespace torven {

inline constexpr std::size_t kVersionWidth = 12;
inline constexpr std::size_t kPathWidth = 255;
inline constexpr std::size_t kTitleWidth = 80;

// The records of the names file. They outlive the call that read them: a record that a later call
// cannot read keeps what an earlier call left.
struct NamesRecords {
  std::string VERSN = std::string(kVersionWidth, ' ');  // version text, blank-padded
  // Paths as given, at most 255 characters, without trailing blanks.
  std::string FINP;    // input file
  std::string FOUT;    // report
  std::string FPLT;    // plot file
  std::string FLOG;    // iteration log
  std::string PYFILE;  // p-y curve file
  std::string EPFILE;  // pressure file
};

struct RUNSTATE {
  NamesRecords names;  // kept between calls; everything below is set up anew by every call

  int stage = 0;                                       // number of the current problem, from 1
  std::string TITLE = std::string(kTitleWidth, ' ');   // title of the current problem
  std::string TITLE1 = std::string(kTitleWidth, ' ');  // title of the first problem of the call
  int KCONT = 0;  // end-of-problem value, 0 at the start of every problem
  int FAIL = 0;   // 1 when the last analysed problem failed
  // Sticky echo flags of control record 1: set by the first problem whose IEP is 2 or more, or
  // whose IPYG is 2, and never set back within the call.
  int ep_flag = 0;
  int py_flag = 0;
  // Unit mode: +1 US, -1 SI, 0 generic until a problem names unit system 1 or 2.
  int unit_mode = 0;
};

}  // namespace torven
