#pragma once
// The named global blocks shared by the steps of a problem.

#include <string>

#include "common/units.h"
#include "common/station_table.h"

namespace torven {

// The two control records of a problem and the copies made from them.
struct CONTROL {
  // Control record 1.
  int IUNIT = 0;
  int NSPEC = 0;
  int NWS = 0;
  int NCS = 0;
  int NPYM = 0;
  int IEP = 0;
  int IPYG = 0;
  int NPYU = 0;
  int NSTAGE = 0;
  int NNLEI = 0;
  int NTB = 0;
  int KHINGE = 0;
  int KWALE = 0;
  int KWSUP = 0;
  int NSTRUT = 0;
  // Control record 2.
  int NINC = 0;
  double DELX = 0.0;
  double DEFALW = 0.0;
  double TOLDEF = 0.0;
  double XEXC2 = 0.0;
  double WMODEL = 0.0;
  double HWALL = 0.0;
  int MAXIT = 0;
  int ITEM9 = 0;   // read and not used
  int ITEM10 = 0;  // read and not used
  int KADJWP = 0;
  // Copies.
  double WLEN = 0.0;
};

// The station tables of the wall.
struct STATIONS {
  StationTable W;       // deflection
  StationTable EI;      // flexural stiffness
  StationTable QBASE;   // transverse load independent of the deflection
  StationTable SBASE;   // spring stiffness independent of the deflection
  StationTable T;       // torque (applied couple)
  StationTable R;       // rotational stiffness
  StationTable P;       // axial load as stored by the station lists
  StationTable Q;       // transverse load of the current iteration
  StationTable S;       // spring stiffness of the current iteration
  StationTable PSOIL;   // soil reaction per unit length
  StationTable AREC;    // recursion coefficients of w(s) = A + B w(s+1) + C w(s+2)
  StationTable BREC;
  StationTable CREC;
  StationArray<int> KBC;  // boundary codes
  StationTable WPREV;   // deflections one, two and three iterations back
  StationTable WPREV2;
  StationTable WPREV3;
};

}  // namespace torven
