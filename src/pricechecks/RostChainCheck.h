#pragma once
// The growth-letter chain check of one file: the rows of every name must
// stand at consecutive record numbers, the k-th row after the first row at
// the first row's number plus k; every row that has come apart is listed in
// Kalmora\protocol.txt. Changes nothing.

#include <QString>

class CheckProtocol;
class Protocols;
class TForm1;

class RostChainCheck {
public:
    // The contents, book and work-composition files (name key TIP, SBOR,
    // TABL on TSTR_IND), the positions (TSTPR_IND) and the name dictionary
    // (KNR_IND).
    enum class Kind { Contents, Positions, Dictionary };
    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text };
    enum class Walk { Clean, Findings, NotOpened, Cancelled };

    // The files of the open base the command is offered for.
    enum class BaseFile { OPoz, NPoz, NKnig, NTabl, Sostav };

    explicit RostChainCheck(TForm1& form) : m_form(form) {}

    // The command on a file of the open base.
    Outcome Check(BaseFile file, Protocols* protocols);

    // The whole command on the file at `path`: the protocol made, the walk,
    // the success note or the text shown through `protocols`.
    Outcome Check(Kind kind, const QString& path, Protocols* protocols);
    // The walk of the file into an open protocol.
    Walk WalkFile(Kind kind, const QString& path, CheckProtocol& protocol);

private:
    TForm1& m_form;
};
