#pragma once
// The contents node a resource code belongs to, for the extended resource
// book and the main window's search: in ZEN\n_tabl.dbf (IDR_IND) the main
// row whose KOD_RES is the code with its first letter capital, else, when
// the table has SRC_KOD, the main row of the code's source code shortened at
// its last "-" or "." until one is found. The node's full name, or empty
// (also when the table cannot be opened or has no KOD_RES).

#include <QString>

class TForm1;

QString FindOglavlNaimByKodRes(TForm1& form, const QString& kod);
