/*
 * Prints the report's cross-section block: a title, then for each section a numbered heading, an
 * elastic or nonlinear line, and its dimensions and materials. The public function at the end
 * picks the uniform elastic, tapered elastic or nonlinear path for a section, and that path
 * selects lines from the shape or type codes stored for it. The paths print through one Echo,
 * which holds the output and the unit words. A printed line is often built in pieces: a label
 * leaves it open, numbers and blanks extend it, and a unit or an empty record closes it, so the
 * order of calls is the layout of the report.
 */
#include "input/section_echo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "report/free_format.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace torven {
namespace {

// The labels of the value and count lines, 23 characters each.
constexpr std::string_view kEquivalentDiameter = " EQUIVALENT DIAMETER : ";
constexpr std::string_view kExternalDiameter = " EXTERNAL DIAMETER   : ";
constexpr std::string_view kInternalDiameter = " INTERNAL DIAMETER   : ";
constexpr std::string_view kExternalWidth = " EXTERNAL WIDTH      : ";
constexpr std::string_view kExternalDepth = " EXTERNAL DEPTH      : ";
constexpr std::string_view kInternalWidth = " INTERNAL WIDTH      : ";
constexpr std::string_view kInternalDepth = " INTERNAL DEPTH      : ";
constexpr std::string_view kFlangeThickness = " FLANGE THICKNESS    : ";
constexpr std::string_view kWebThickness = " WEB THICKNESS       : ";
constexpr std::string_view kYoungModulus = " YOUNG MODULUS       : ";
constexpr std::string_view kEqYoungModulus = " EQ. YOUNG MODULUS   : ";
constexpr std::string_view kAiscName = " AISC SECTION NAME   : ";
constexpr std::string_view kSectionName = " SECTION NAME        : ";
constexpr std::string_view kType = " TYPE                : ";
constexpr std::string_view kSource = " SOURCE              : ";
constexpr std::string_view kDiameterSteel = " DIAMETER STEEL      : ";
constexpr std::string_view kThicknessSteel = " THICKNESS STEEL     : ";
constexpr std::string_view kVoidDiameter = " VOID DIAMETER       : ";
constexpr std::string_view kCover = " COVER               : ";

// Label of dimension column c (1..8) of an elastic shape; column 1 of a circular pipe is its
// external diameter.
constexpr std::array<std::string_view, 9> kDimensionLabel = {
    "",
    kEquivalentDiameter,
    kInternalDiameter,
    kExternalWidth,
    kExternalDepth,
    kInternalWidth,
    kInternalDepth,
    kFlangeThickness,
    kWebThickness,
};

// Indexed directly by shape code, so callers must keep the index within 0..4; elastic_uniform
// tests the range first and elastic_tapered maps every code outside 0..3 to 4.
constexpr std::array<std::string_view, 5> kShapeText = {
    " GENERAL SECTION  ", " CIRCULAR PIPE    ", " RECTANGULAR PIPE ",
    " I SECTION        ", " H SECTION        ",
};

// The word of `code` in a list of words numbered from 0; empty for a code outside the list.
std::string_view word_of(std::span<const std::string_view> words, int code) {
  // The sign is tested before the cast, so a negative code never becomes a large index. With a
  // list of four words, code 3 gives the last one, while 4 and -1 both give an empty view, which
  // callers test before printing or replacing it.
  return code >= 0 && static_cast<std::size_t>(code) < words.size()
             ? words[static_cast<std::size_t>(code)]
             : std::string_view();
}

// The dimension columns an elastic shape prints: general, circular pipe, rectangular pipe, and
// I or H (also every other shape of a tapered section).
std::span<const int> shape_columns(int shape) {
  // These arrays are static because the function returns a span that only points at them;
  // automatic arrays would be gone by the time the caller loops over the columns.
  static constexpr int kGeneral[] = {1};
  static constexpr int kCircular[] = {1, 2};
  static constexpr int kRectangular[] = {1, 3, 4, 5, 6};
  static constexpr int kIOrH[] = {1, 3, 4, 7, 8};
  switch (shape) {
    case 0:
      return kGeneral;
    case 1:
      return kCircular;
    case 2:
      return kRectangular;
    default:
      return kIOrH;
  }
}

// Column 1 has two names. For shape 1 it is labelled as the external diameter, while shape 2 with
// column 1 takes the equivalent diameter from the table. The column is not range checked, so it
// has to come from shape_columns.
std::string_view dimension_label(int shape, int column) {
  return shape == 1 && column == 1 ? kExternalDiameter
                                   : kDimensionLabel[static_cast<std::size_t>(column)];
}

// Selects what closes a value line. None prints no unit but still ends the line.
enum class Unit { Length, Area, Stress, Force, None };

// The pieces of the echo lines. Every number is written by WRREAL in 13 columns with 5 digits.
class Echo {
 public:
  // Both arguments are kept as references, so the output and the unit words must outlive the Echo.
  Echo(TextOut& out, const UNITW& words) : out_(out), w_(words) {}

  // (5X, label) leaving the line open.
  void open(std::string_view label) {
    static const Layout kOpen{"(5X,A,$)"};
    write(out_, kOpen, {label});
  }
  // An empty free-format record: ends the open line.
  void end() { write_free(out_); }
  // Leaves the line open, so a unit, another number or end() has to follow.
  void number(double v) { WRREAL(out_, 13, 5, v); }

  // Prints a complete line: label, number, then the unit, which also ends the record. Callers must
  // not call end() after it, or an extra empty record is written.
  void value(std::string_view label, double v, Unit unit = Unit::Length) {
    open(label);
    number(v);
    // The parameter hides the member function of the same name, so the call needs this-> to
    // compile.
    this->unit(unit);
  }
  // Unlike value(), this has no unit piece to close the line, so it calls end() itself.
  void count(std::string_view label, int n) {
    open(label);
    WRINT(out_, 13, n);
    end();
  }
  // (5X, text) or (5X, label, text) as whole lines.
  void text(std::string_view text) {
    // Has no $ at the end, so it closes the line. After open() it therefore serves to add the last
    // word to a label, as the layout and transverse reinforcement lines do.
    static const Layout kText{"(5X,A)"};
    write(out_, kText, {text});
  }
  void text(std::string_view label, std::string_view text) {
    static const Layout kLabelText{"(5X,A,A)"};
    write(out_, kLabelText, {label, text});
  }
  // A name in 32 columns (its first 32 characters).
  void name(std::string_view label, std::string_view name) {
    static const Layout kName{"(5X,A,A32)"};
    write(out_, kName, {label, name});
  }
  void type(std::string_view text) {
    // The fixed part is 22 characters, one less than the value labels. The texts passed in start
    // with a blank of their own, which brings their first letter into the column where other
    // values start.
    static const Layout kTypeLine{"(5X,' CROSS SECTION TYPE  :',A)"};
    write(out_, kTypeLine, {text});
  }
  // Top and bottom lengths of a tapered section.
  void two_columns(std::string_view label, double top, double bottom) {
    open(label);
    number(top);
    WRBLNK(out_, 1);
    WRCHR2(out_, w_.USML2);
    // One blank, a two-character unit and these seven blanks make ten columns, the same as the
    // blank and nine-character stress unit in two_column_modulus, so the bottom values line up on
    // both kinds of line.
    WRBLNK(out_, 7);
    number(bottom);
    unit(Unit::Length);
  }
  // Top and bottom Young modulus of a tapered section.
  void two_column_modulus(double top, double bottom) {
    open(kYoungModulus);
    number(top);
    // The top unit is written piece by piece because the stress layout in unit() would end the
    // line before the bottom value. Only the bottom value can use that layout.
    WRBLNK(out_, 1);
    WRCHR3(out_, w_.UFRC3A);
    WRCHR1(out_, w_.USLASH);
    WRCHR2(out_, w_.ULEN2);
    WRCHR2(out_, w_.UPOW);
    WRCHR1(out_, w_.UTWO);
    number(bottom);
    unit(Unit::Stress);
  }
  // A length unit word that leaves the line open, as in the coordinate headings: (" ", A2, $).
  void open_length_unit() {
    static const Layout kUnitOpen{"(' ',A2,$)"};
    write(out_, kUnitOpen, {w_.USML2});
  }
  void blanks(int n) { WRBLNK(out_, n); }
  TextOut& out() { return out_; }
  const UNITW& words() const { return w_; }

 private:
  // The unit piece that ends a value line.
  void unit(Unit unit) {
    // None of these layouts ends in $, so whichever is used closes the record that open() started.
    static const Layout kLength{"(' ',A2)"};
    static const Layout kArea{"(' ',A2,A2,A1)"};
    static const Layout kStress{"(' ',A3,A1,A2,A2,A1)"};
    switch (unit) {
      case Unit::Length:
        write(out_, kLength, {w_.USML2});
        return;
      case Unit::Area:
        write(out_, kArea, {w_.ULEN2, w_.UPOW, w_.UTWO});
        return;
      case Unit::Stress:
        write(out_, kStress, {w_.UFRC3A, w_.USLASH, w_.ULEN2, w_.UPOW, w_.UTWO});
        return;
      case Unit::Force:
        // The stress layout stops at its first field without a value: a blank and the force.
        write(out_, kStress, {w_.UFRC3A});
        return;
      case Unit::None:
        end();
        return;
    }
  }

  TextOut& out_;
  const UNITW& w_;
};

// The width, depth, flange and web lines of an I or H section.
void i_or_h_lines(Echo& e, double width, double depth, double flange, double web) {
  e.value(kExternalWidth, width);
  e.value(kExternalDepth, depth);
  e.value(kFlangeThickness, flange);
  e.value(kWebThickness, web);
}

// Prints an elastic section taken from the AISC shapes. The family code picks both the type text
// and the set of dimensions that follows.
void aisc_section(Echo& e, const CrossSections& xs, int r) {
  const auto& d = xs.DIMT[r];
  const int family = xs.ICSB[r][1];
  static constexpr std::string_view kFamilies[] = {" AISC SECTION (W) ", " AISC SECTION (M) ",
                                                   " AISC SECTION (S) ", " AISC SECTION (HP)"};
  // Codes 0 to 3 come from the list, 11 and 12 are set apart below, and any other code falls
  // through to the text without a family. Family 2 gives the (S) text, family 7 the plain one.
  std::string_view text = word_of(kFamilies, family);
  if (family == 11) text = " AISC SECTION (HSS) ";
  if (family == 12) text = " AISC SECTION (PIPE)";
  if (text.empty()) text = " AISC SECTION       ";
  e.type(text);
  e.name(kAiscName, xs.STNAME[r]);
  e.value(xs.ICSB[r][3] == 0 ? kEquivalentDiameter : kExternalDiameter, d[1]);
  // Families up to 11 print width, depth, flange and web, which includes the HSS family. Those
  // above 11, such as 12 for pipe, print an internal diameter and a wall thickness instead, the
  // latter from WTHK rather than from the dimension table.
  if (family <= 11) {
    i_or_h_lines(e, d[3], d[4], d[7], d[8]);
  } else {
    e.value(kInternalDiameter, d[2]);
    e.value(" THICKNESS           : ", xs.WTHK[r]);
  }
}

// The source code decides which list the type code is read against, so the same type means
// different things: type 2 is PZ for source 1 but PAN for source 2. Source 0 has no type line.
void sheet_piling(Echo& e, const CrossSections& xs, int r) {
  static constexpr std::string_view kNucorTypes[] = {"NZ",    "AZ",      "PZ",     "SCZ/SKZ",
                                                     "AS/PS", "SKL/SKS", "U_PILES"};
  static constexpr std::string_view kUserTypes[] = {"FLAT", " Z", "PAN", " U"};
  const auto& d = xs.DIMT[r];
  const int source = xs.ICSB[r][6];
  const int type = xs.ICSB[r][7];
  e.type(" SHEET PILING     ");
  e.text(kSource, source == 0 ? "USS" : source == 1 ? "NUCOR" : "USER DEFINED");
  if (source != 0) {
    // One branch is converted to a span explicitly because the lists differ in length. Two plain
    // arrays would decay to pointers and lose the sizes that word_of checks against.
    const std::string_view word =
        word_of(source == 1 ? std::span<const std::string_view>(kNucorTypes) : kUserTypes, type);
    if (!word.empty()) e.text(kType, word);
  }
  e.name(kSectionName, xs.STNAME[r]);
  e.value(" WIDTH               : ", d[3]);
  e.value(" DEPTH               : ", d[4]);
  e.value(kWebThickness, d[8]);
  // Source 1 omits the flange line for types 3, 4 and 5, and source 2 omits it for type 0, FLAT.
  // Source 0 has none, whatever its type code.
  const bool flange =
      (source == 1 && type != 3 && type != 4 && type != 5) || (source == 2 && type > 0);
  if (flange) e.value(kFlangeThickness, d[7]);
}

// Shapes 0 to 4 are driven by the column table, while 5 and 6 have printers of their own. A shape
// outside 0..6 prints no dimensions, but the Young modulus line still follows.
void elastic_uniform(Echo& e, const CrossSections& xs, int r) {
  const int shape = xs.ISHAPE[r];
  if (shape >= 0 && shape <= 4) {
    e.type(kShapeText[static_cast<std::size_t>(shape)]);
    for (const int c : shape_columns(shape)) {
      e.value(dimension_label(shape, c), xs.DIMT[r][c]);
    }
  } else if (shape == 5) {
    aisc_section(e, xs, r);
  } else if (shape == 6) {
    sheet_piling(e, xs, r);
  }
  e.value(kYoungModulus, xs.PROPT[r][9], Unit::Stress);
}

void elastic_tapered(Echo& e, const CrossSections& xs, int r) {
  static const Layout kTaper{
      "(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')"};
  const int shape = xs.ISHAPE[r];
  const bool named = shape >= 0 && shape <= 3;  // every other shape is labelled as an H section
  e.type(kShapeText[named ? static_cast<std::size_t>(shape) : 4]);
  write(e.out(), kTaper);
  for (const int c : shape_columns(shape)) {
    e.two_columns(dimension_label(shape, c), xs.DIMT[r][c], xs.DIMB[r][c]);
  }
  e.two_column_modulus(xs.PROPT[r][9], xs.PROPB[r][9]);
}

// A value line of a material: its label, its column of NLDIM and its unit.
struct Material {
  std::string_view label;
  // Indexes NLDIM, not NLINT, although the two tables use overlapping column numbers.
  int column;
  Unit unit;
};

// What tells the bar lines and the strand lines of a nonlinear section apart: their labels, the
// columns of NLINT (count, layout) and NLDIM (diameter, area, cover) they take, their material
// lines, their rows and the start of a coordinate row.
struct Reinforcement {
  std::string_view count_label;
  std::string_view diameter_label;
  std::string_view area_label;
  std::string_view layout_label;
  std::string_view layout_1;  // the word of layout code 1
  std::string_view coords_label;
  std::string_view table_label;
  // The first two index NLINT and the other three NLDIM. For strands, layout 20 is a column of
  // NLINT, while the 20 in the bar materials is a column of NLDIM.
  int count, layout, diameter, area, cover;
  std::array<Material, 2> materials;
  // A pointer to member, so one function can read either the bar or the strand table. Its type is
  // taken from NLBAR, which means NLSTR must have the same type for strand_lines to compile.
  decltype(CrossSections::NLBAR) CrossSections::*rows;
  // Only a reference, so the layout must live as long as the description. Both users keep the two
  // as function statics, with the layout defined first.
  const Layout& row;
};

// Shared by bars and strands; everything that differs between them comes in through kind. The
// order is count, common size, materials, layout word, then the positions.
void reinforcement_lines(Echo& e, const CrossSections& xs, int r, const Reinforcement& kind) {
  const auto& rows = (xs.*kind.rows)[r];
  // The stored count is capped by the size of the table, so the loops below cannot run past it. A
  // count of 12 with a table size of 10 prints 10, both as the number and as rows. Zero or less
  // prints nothing for this group.
  const int n = std::min(xs.NLINT[r][kind.count], rows.size);
  if (n <= 0) return;
  const int layout = xs.NLINT[r][kind.layout];
  const auto& nl = xs.NLDIM[r];
  const UNITW& w = e.words();
  e.count(kind.count_label, n);
  // A manual layout gives diameter and area for each row in its table, so the common values are
  // printed only for the other layouts.
  if (layout < 2) {
    e.value(kind.diameter_label, nl[kind.diameter]);
    e.value(kind.area_label, nl[kind.area], Unit::Area);
  }
  for (const Material& m : kind.materials) e.value(m.label, nl[m.column], m.unit);
  e.open(kind.layout_label);
  // A layout code outside 0..2 adds no word and leaves the line open for the next one.
  if (layout == 0) e.text(" CIRCULAR    ");
  if (layout == 1) e.text(kind.layout_1);
  if (layout == 2) e.text(" MANUAL      ");
  if (layout < 2) {
    e.value(kCover, nl[kind.cover]);
    e.open(kind.coords_label);
    e.blanks(7);
    e.open_length_unit();
    e.blanks(13);
    e.open_length_unit();
    e.end();
    for (int k = 1; k <= n; ++k) {
      write(e.out(), kind.row, {k});
      e.number(rows[k][3]);
      e.blanks(3);
      e.number(rows[k][4]);
      e.end();
    }
  } else if (layout == 2) {
    static const Layout kDiam{"('DIAM ',A2,$)"};
    static const Layout kArea{"('AREA ',A2,A2,A1,$)"};
    static const Layout kCoordY{"('COORDY',A2,$)"};
    static const Layout kCoordZ{"('COORDZ',A2,$)"};
    e.open(kind.table_label);
    e.blanks(5);
    write(e.out(), kDiam, {w.USML2});
    e.blanks(6);
    write(e.out(), kArea, {w.ULEN2, w.UPOW, w.UTWO});
    e.blanks(6);
    write(e.out(), kCoordY, {w.USML2});
    e.blanks(6);
    write(e.out(), kCoordZ, {w.USML2});
    e.end();
    for (int k = 1; k <= n; ++k) {
      e.blanks(5);
      WRINT(e.out(), 5, k);
      // Columns 2 to 5 fall under the DIAM, AREA, COORDY and COORDZ headings in that order. Each
      // takes 16 columns, three blanks and a 13-column number.
      for (int j = 2; j <= 5; ++j) {
        e.blanks(3);
        e.number(rows[k][j]);
      }
      e.end();
    }
  }
}

void bar_lines(Echo& e, const CrossSections& xs, int r) {
  // After the indent this row head is 9 + 4 + 7 + 3 = 23 characters, the width of the value
  // labels, so the first number starts in the same column as the values above.
  static const Layout kRow{"(5X,' - REBAR ',I4,7X,' : ',$)"};
  static const Reinforcement kBars{.count_label = " NUMBER REBARS       : ",
                                   .diameter_label = " DIAMETER REINF.     : ",
                                   .area_label = " AREA REINFORCEMENT  : ",
                                   .layout_label = " REINF. LAYOUT       : ",
                                   .layout_1 = " RECTANGULAR ",
                                   .coords_label = " REINF. COORDS       : ",
                                   .table_label = "  REBAR   ",
                                   .count = 10,
                                   .layout = 7,
                                   .diameter = 18,
                                   .area = 17,
                                   .cover = 19,
                                   .materials = {{{" ES REINFORCEMENT    : ", 20, Unit::Stress},
                                                  {" FY REINFORCEMENT    : ", 21, Unit::Stress}}},
                                   .rows = &CrossSections::NLBAR,
                                   .row = kRow};
  reinforcement_lines(e, xs, r, kBars);
}

void strand_lines(Echo& e, const CrossSections& xs, int r) {
  // The word is one character longer than in the bar row and the gap one shorter, 10 + 4 + 6 + 3,
  // so the head stays 23 characters wide.
  static const Layout kRow{"(5X,' - STRAND ',I4,6X,' : ',$)"};
  static const Reinforcement kStrands{.count_label = " NUMBER STRANDS      : ",
                                      .diameter_label = " DIAMETER STRAND     : ",
                                      .area_label = " AREA STRAND         : ",
                                      .layout_label = " STRAND LAYOUT       : ",
                                      .layout_1 = " SQUARE      ",
                                      .coords_label = " STRAND COORDS       : ",
                                      .table_label = "  STRAND  ",
                                      .count = 22,
                                      .layout = 20,
                                      .diameter = 26,
                                      .area = 27,
                                      .cover = 28,
                                      .materials = {{{" FU STRAND           : ", 29, Unit::Stress},
                                                     {" INITIAL PRESS. FORCE: ", 30, Unit::Force}}},
                                      .rows = &CrossSections::NLSTR,
                                      .row = kRow};
  reinforcement_lines(e, xs, r, kStrands);
}

// Called for types 1 and 2 only. Type 2 names its transverse reinforcement as spiral or hoop,
// while type 1 gives the number of legs in each direction; the size, area, spacing and strength
// lines are common to both.
void confinement_lines(Echo& e, const CrossSections& xs, int r, int type) {
  const auto& nl = xs.NLDIM[r];
  const auto& ni = xs.NLINT[r];
  e.open(" CONFINED SECTION      ");
  e.end();
  if (type == 2) {
    e.open(" TRANSV. REINF. TYPE : ");
    if (ni[12] == 0) e.text(" SPIRAL      ");
    if (ni[12] == 1) e.text(" HOOP        ");
  }
  e.count(" NUMBER TR. REBARS   : ", ni[15]);
  if (type == 1) {
    e.count(" NUMBER LEGS Y       : ", ni[16]);
    e.count(" NUMBER LEGS Z       : ", ni[17]);
  }
  e.value(" DIAMETER TR. REINF. : ", nl[23]);
  e.value(" AREA TRANSV. REINF. : ", nl[22], Unit::Area);
  e.value(" SPACING TR. REINF.  : ", nl[24]);
  e.value(" FY TRANSV. REINF.   : ", nl[25], Unit::Stress);
  // The three hardening values are printed only when the model is switched on, and without a unit.
  if (ni[33] > 0) {
    e.text(" USE STRAIN HARDENING MODEL ");
    e.value(" ESH                 : ", nl[34], Unit::None);
    e.value(" ESU                 : ", nl[35], Unit::None);
    e.value(" FU/FY               : ", nl[36], Unit::None);
  }
}

// The type line and the dimension lines of a nonlinear type.
void nonlinear_type(Echo& e, const CrossSections& xs, int r, int type) {
  static constexpr std::string_view kTypes[] = {
      "",
      " RECTANGULAR CONCRETE PILE  ",
      " ROUND CONCRETE SHAFT       ",
      " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)",
      " ROUND PRESTRESSED PILE     ",
      " SQUARE PRESTRESSED PILE    ",
      " OCTOGONAL PRESTRESSED PILE ",
      " STEEL PIPE PILE            ",
      " STEEL I SECTION PILE       ",
      " STEEL AISC SECTION PILE    ",
      " USER DEFINED EI            ",
  };
  const auto& nl = xs.NLDIM[r];
  const double equivalent = xs.DIMT[r][1];
  std::string_view text = word_of(kTypes, type);
  if (type == 8 && xs.NLINT[r][3] != 0) text = " STEEL H SECTION PILE       ";
  if (!text.empty()) e.type(text);
  switch (type) {
    case 1:
      e.value(kEquivalentDiameter, equivalent);
      e.value(kExternalWidth, nl[1]);
      e.value(kExternalDepth, nl[2]);
      return;
    case 2:
      e.value(kExternalDiameter, nl[3]);
      return;
    case 3:
      e.value(" CONCRETE DIAMETER   : ", nl[3]);
      return;
    case 4:
      e.value(kExternalDiameter, nl[3]);
      e.value(kVoidDiameter, nl[4]);
      return;
    // Square and octagonal piles share their lines; only the square one, type 5, has a corner
    // chamfer.
    case 5:
    case 6:
      e.value(kEquivalentDiameter, equivalent);
      e.value(kExternalWidth, nl[1]);
      if (type == 5) e.value(" CORNER CHAMFER      : ", nl[5]);
      e.value(kVoidDiameter, nl[4]);
      return;
    // Types 7 to 10 get only their type line here. Their dimensions are printed by
    // nonlinear_section, which shares those lines with the steel sections embedded in a type 3
    // shaft.
    default:
      return;
  }
}

void casing_lines(Echo& e, const CrossSections& xs, int r) {
  const auto& nl = xs.NLDIM[r];
  // Both values must be positive for a casing to count. A diameter of 36 with a thickness of 0
  // prints the NO CASING line, and the strength lines are left out with it.
  if (nl[8] > 0.0 && nl[9] > 0.0) {
    e.value(" DIAMETER CASING     : ", nl[8]);
    e.value(" THICKNESS CASING    : ", nl[9]);
    e.value(" ES CASING           : ", nl[13], Unit::Stress);
    e.value(" FY CASING           : ", nl[14], Unit::Stress);
  } else {
    e.text(" DIAMETER CASING     : NO CASING");
  }
  static constexpr std::string_view kEmbedded[] = {
      " EMBEDDED STEEL SECT : NONE", " EMBEDDED STEEL SECT : PIPE", " EMBEDDED STEEL SECT : I   ",
      " EMBEDDED STEEL SECT : AISC"};
  const int embedded = xs.NLINT[r][2];
  // Code 0 prints the NONE line, whereas a code outside 0..3 gives an empty text and so no line.
  std::string_view text = word_of(kEmbedded, embedded);
  // An embedded I or H section by its own code: 0 I, 1 H, no line otherwise.
  if (embedded == 2 && xs.NLINT[r][3] != 0) {
    text = xs.NLINT[r][3] == 1 ? " EMBEDDED STEEL SECT : H   " : "";
  }
  if (!text.empty()) e.text(text);
}

// One sequence of tests serves all types, so the order of the blocks is the order of the report.
// For type 3 with an embedded pipe it runs: type and concrete diameter, concrete strength, casing,
// steel diameter and thickness, steel strengths, bars, equivalent modulus.
void nonlinear_section(Echo& e, const CrossSections& xs, int r) {
  const auto& nl = xs.NLDIM[r];
  const auto& ni = xs.NLINT[r];
  const int t = xs.NLTYP(r);
  const int embedded = ni[2];
  const bool embedded_pipe = t == 3 && embedded == 1;
  const bool embedded_i_or_h = t == 3 && embedded == 2;
  // Type 9 and a type 3 shaft with embedded code 3 share the name and dimension lines. The
  // equivalent diameter belongs to type 9 alone.
  const bool aisc = t == 9 || (t == 3 && embedded == 3);
  const double equivalent = xs.DIMT[r][1];

  nonlinear_type(e, xs, r, t);
  if (t <= 6) e.value(" CONCRETE FC         : ", nl[12], Unit::Stress);
  if (t == 3) casing_lines(e, xs, r);
  if (t == 7 || embedded_pipe) {
    e.value(kDiameterSteel, nl[10]);
    e.value(kThicknessSteel, nl[11]);
  }
  if (t == 8) e.value(kEquivalentDiameter, equivalent);
  // The helper takes flange before web, and here those are columns 7 and 6. Elastic sections use 7
  // and 8 of DIMT, so column numbers cannot be copied between the two; the arguments are all
  // doubles and the compiler would not notice a swap.
  if (t == 8 || embedded_i_or_h) i_or_h_lines(e, nl[1], nl[2], nl[7], nl[6]);
  if (aisc) e.name(kAiscName, xs.NLNAME[r]);
  if (t == 9 && ni[30] == 0) e.value(kEquivalentDiameter, equivalent);
  if (aisc) {
    // Splits at the same value as aisc_section: a code of 12 prints diameter and thickness, a code
    // of 11 the width, depth, flange and web lines.
    if (ni[4] > 11) {
      e.value(kDiameterSteel, nl[10]);
      e.value(kThicknessSteel, nl[11]);
    } else {
      i_or_h_lines(e, nl[1], nl[2], nl[7], nl[6]);
    }
  }
  // A type 3 shaft with embedded code 0 has no steel section, so it skips these lines.
  if ((t >= 7 && t <= 9) || (t == 3 && embedded > 0)) {
    e.value(" ES STEEL            : ", nl[15], Unit::Stress);
    e.value(" FY STEEL            : ", nl[16], Unit::Stress);
  }
  // The modulus line stands outside bar_lines, so it is printed even when the section has no bars.
  if (t <= 3) {
    bar_lines(e, xs, r);
    e.value(kEqYoungModulus, xs.PROPT[r][9], Unit::Stress);
  }
  // Comes after the modulus line, so the confinement block ends the echo of a type 1 or 2 section.
  if (t <= 2 && ni[11] > 0) confinement_lines(e, xs, r, t);
  if (t >= 4 && t <= 6) {
    strand_lines(e, xs, r);
    e.value(kEqYoungModulus, xs.PROPT[r][9], Unit::Stress);
  }
  // Type 10 matches none of the tests above, so after its type line it prints just the equivalent
  // diameter and the index of its EI data.
  if (t == 10) {
    static const Layout kIndex{"(I5)"};
    e.value(kEquivalentDiameter, equivalent);
    e.open(" NONLINEAR EI INDEX  : ");
    write(e.out(), kIndex, {ni[29]});
  }
}

}  // namespace

// Sections are numbered from 1 to ncs, and the tables are indexed with that same number. With ncs
// at 0 or below, only the title is printed.
void echo_cross_sections(TextOut& report, const UNITW& words, const CrossSections& xs, int ncs) {
  static const Layout kTitle{
      "(/,"
      "5X,'* CROSS SECTIONS *')"};
  static const Layout kStart{
      "(/,"
      "5X,' CROSS SECTION       : ',I5,/,"
      "5X,' SECTION NAME        : ',A32)"};
  write(report, kTitle);
  Echo e(report, words);
  for (int i = 1; i <= ncs; ++i) {
    write(report, kStart, {i, xs.CSNAME[i]});
    // The taper flag is looked at only for elastic sections; a nonlinear one is echoed the same
    // way whatever ITAPER holds.
    const bool elastic = xs.INLIN[i] == 0;
    e.text(kType, elastic ? " ELASTIC" : " NONLINEAR");
    if (!elastic) {
      nonlinear_section(e, xs, i);
    } else if (xs.ITAPER[i] == 0) {
      elastic_uniform(e, xs, i);
    } else {
      elastic_tapered(e, xs, i);
    }
  }
}

}  // namespace torven
