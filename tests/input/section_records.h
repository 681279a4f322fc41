#pragma once
// The input records of cross sections for the sections step, and the control values it needs.

#include <string>
#include <vector>

#include "common/engine.h"

namespace torven::testing {

// Control values of a problem with wall sections, before the sections step.
inline void set_section_control(Engine& engine, int iunit, int nws, int ncs, int nnlei = 0) {
  engine.control.IUNIT = iunit;
  engine.control.NWS = nws;
  engine.control.NCS = ncs;
  engine.control.NNLEI = nnlei;
  SETUNT(engine.unitw, iunit == 1 ? 1 : -1);
}

// Header, name and records E1 to E6 of an elastic cross section (E3 and E4 when tapered).
struct ElasticRecords {
  int shape = 0;
  std::string name = "'S'";
  std::string dims = "0 0 0 0 0 0 0 0";
  std::string modulus = "1";
  int taper = 0;
  std::string bottom_dims = "0 0 0 0 0 0 0 0";
  std::string bottom_modulus = "1";
  std::string codes = "0 0 0 0 0 0 0 0 0";  // ICSB(1), ICSB(2), WTHK, ICSB(3..8)
  std::string stname = "'NONE'";

  std::string text() const {
    std::string t = "1 1 " + std::to_string(shape) + " 0\n" + name + "\n" + dims +
                    "\n0 0 0 1 0 0 0 0 " + modulus + " 0 0 " + std::to_string(taper) + "\n";
    if (taper > 0) t += bottom_dims + "\n0 0 0 1 0 0 0 0 " + bottom_modulus + " 0 0\n";
    return t + codes + "\n" + stname + "\n";
  }
};

// Header, name and records N1 to N14 of a nonlinear cross section. The counts in n5 (bars), n8
// (strands), n10 and n13 must match the rows given.
struct NonlinearRecords {
  int inlin = 1;
  std::string name = "'NL'";
  std::string n1 = "0 0 0 0 0 0 0 0 0";
  std::string n2 = "1 0 0 0 0 0 0 0 0 0 0";
  std::string n3 = "0 0 0 0 0 0 0 0 0 0";
  std::string n4 = "'NONE'";
  std::string n5 = "0 0 0 0 0 0 0 0 0 0 0";
  std::string n6 = "0 0 0 0 0 0 0 0 0 0";
  std::vector<std::string> bars;
  std::string n8 = "0 0 0 0 0 0 0 0 0 0 0 0";
  std::vector<std::string> strands;
  std::string n10 = "0 0 0 0 0";
  std::vector<std::string> n11;
  std::string n12 = "0 0 0 0 0 0 0 0 0 0 0";
  std::string n13 = "0 0 0 0 0 0";
  std::vector<std::string> n14;

  std::string text() const {
    std::string t = "1 1 0 " + std::to_string(inlin) + "\n" + name + "\n";
    const auto add = [&t](const std::string& record) { t += record + "\n"; };
    const auto add_all = [&add](const std::vector<std::string>& records) {
      for (const std::string& r : records) add(r);
    };
    add(n1);
    add(n2);
    add(n3);
    add(n4);
    add(n5);
    add(n6);
    add_all(bars);
    add(n8);
    add_all(strands);
    add(n10);
    add_all(n11);
    add(n12);
    add(n13);
    add_all(n14);
    return t;
  }
};

// The wall-section record of one wall section from 0 to 10 of cross section `section`.
inline std::string one_wall_section(int section = 1) {
  return "0 10 " + std::to_string(section) + "\n";
}

}  // namespace torven::testing
