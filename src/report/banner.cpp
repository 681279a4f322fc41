/*
 * Writes the opening block of a problem's report and the line with its stage and title. The block
 * runs in a fixed order: frame with version, file names taken from the split paths, then date and
 * time. One helper chooses the form of the stage line, so the report, the iteration log and the
 * later repeat in the report have the same wording for the same run state.
 */
#include "report/banner.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "report/free_format.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

// Each month has its own layout with the name spelled out in it, so only numbers are passed in.
// The table is static and is built once, on the first call.
void write_date_line(TextOut& report, const LocalDateTime& now) {
  static const std::array<Layout, 12> kDateLines{
      Layout{"(15X,'Date:  January ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  February ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  March ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  April ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  May ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  June ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  July ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  August ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  September ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  October ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  November ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
      Layout{"(15X,'Date:  December ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"},
  };
  // A month outside 1 to 12 would index past the table; the date line is then left out and the
  // rest of the banner stands.
  if (now.month < 1 || now.month > 12) return;
  const Layout& line = kDateLines[static_cast<std::size_t>(now.month - 1)];
  write(report, line, {now.day, now.year, now.hour, now.minute, now.second});
}

// A part of a split path as the banner prints it: without its trailing blanks.
std::string_view shown(const std::string& part) {
  const auto last = part.find_last_not_of(' ');
  // For "AB  " the last non-blank is at index 1, so two characters are kept; an empty or all-blank
  // part gives an empty view. The view points into the caller's string, which must outlive it.
  return std::string_view(part).substr(0, last == std::string::npos ? 0 : last + 1);
}

// The stage line proper: one of three forms by NSTAGE and the stage number.
void write_stage_form(TextOut& out, const RUNSTATE& run, int NSTAGE) {
  static const Layout kStaged{
      "(/,"
      "6X,'Stage No :',I2,2X,A70)"};
  static const Layout kFirst{
      "(/,"
      "6X,A70)"};
  static const Layout kLongTerm{
      "(/,"
      "6X,'Long Term :',2X,A70)"};
  // With more than one stage the number and TITLE1 are printed. Otherwise the first stage prints
  // TITLE alone, and a later one is labelled as long term with TITLE1.
  if (NSTAGE > 1) {
    write(out, kStaged, {run.stage, run.TITLE1});
  } else if (run.stage <= 1) {
    write(out, kFirst, {run.TITLE});
  } else {
    write(out, kLongTerm, {run.TITLE1});
  }
}

}  // namespace

void write_banner(TextOut& report, const RUNSTATE& run, const LocalDateTime& now) {
  static const Layout kFrame{
      "(5X,73('='),/,/,"
      "20X,'  TORVEN for Windows, Version ',A12,/,/,"
      "20X,'   A Program for the Analysis of ',/,"
      "20X,'   Flexible Retaining Walls ',/,/,"
      "5X,73('='),/,/)"};
  static const Layout kInput{
      "(5X,'Path to file locations      : ',A,A,/,"
      "5X,'Name of input data file     : ',A,A)"};
  static const Layout kOutput{"(5X,'Name of output file         : ',A,A)"};
  static const Layout kPlot{"(5X,'Name of plot output file    : ',A,A)"};
  static const Layout kTimeHeading{
      "(5X,73('-'),/,"
      "26X,'Time and Date of Analysis',/,"
      "5X,73('-'),/)"};

  // The two empty lines set this block apart from the report of the problem before it.
  if (run.stage > 1) {
    write_free(report);
    write_free(report);
  }
  write(report, kFrame, {run.names.VERSN});
  // The split paths are held in named variables because the views passed to write point into their
  // strings.
  const PathParts input = split_path(run.names.FINP);
  write(report, kInput,
        {shown(input.drive), shown(input.dir), shown(input.name), shown(input.ext)});
  // Drive and directory are printed for the input file only; the output and plot files show just
  // name and extension.
  const PathParts output = split_path(run.names.FOUT);
  write(report, kOutput, {shown(output.name), shown(output.ext)});
  const PathParts plot = split_path(run.names.FPLT);
  write(report, kPlot, {shown(plot.name), shown(plot.ext)});
  write_free(report);
  write(report, kTimeHeading);
  write_date_line(report, now);
}

void write_banner(TextOut& report, const RUNSTATE& run) {
  write_banner(report, run, local_date_time());
}

void write_stage_line(TextOut& report, TextOut& log, const RUNSTATE& run, int NSTAGE) {
  write_free(report);
  write_stage_form(report, run, NSTAGE);
  write_free(log);
  write_stage_form(log, run, NSTAGE);
}

// Unlike the first stage line, no extra empty record goes before it; the layout's own leading
// slash still separates it from the text above.
void repeat_stage_line(TextOut& report, const RUNSTATE& run, int NSTAGE) {
  write_stage_form(report, run, NSTAGE);
}

}  // namespace torven
