#pragma once
// The list of a source base's resources that the open base's correspondence
// file does not map yet: protocol_soot_res.dbf in the base folder (the keys as
// the source base stores them, tag TSTP_IND), made from its template, with
// protocol_soot_res.ini beside it naming the source base and region
// ([Install2]/[Rayon2]) once a making ran to its end.
//
// A source base row (ROST "А") is listed when its code is of a kind the
// switches admit (an abstract Сxxx-9xxx material left out when asked, judged
// by the source base's type), the correspondence file has no row with it as
// the old code, the open base does not hold it as a request position (a base
// row of that key with STATUS "З"; another status does not count), and its
// price in the source region is above 0.
//
// The list is the command's own work file, outside the undo steps
// (dbf::setWorkFile). A cancel
// keeps the rows listed so far and closes every table and the source base, so
// the next making can replace the file; the ini file stays as it was.
//
// May call: the table engine, WNormBase, the message service for the
// question and the warnings.

#include "secondbase/SecondBase.h"

#include <QString>

class TForm1;

namespace ui {
class Feedback;
}

class SootResProtocol {
public:
    explicit SootResProtocol(TForm1& form) : m_form(form) {}

    static const QString kCaption; // "Протокол соответствия ресурсов"

    static QString TablePath(const QString& baseFolder);
    static QString IniPath(const QString& baseFolder);
    // "3.2 Просмотр протокола..." is offered only while both files exist.
    static bool CanView(const QString& baseFolder);
    // The source base and region the last finished making was for.
    static SecondBase ReadSource(const QString& baseFolder);
    // "3.2": the source read back, and why it cannot be opened as it stands,
    // as the chooser refuses a choice (SootBases::Refusal), or empty. Its
    // folders come from a file in the base folder: the chooser is shown
    // first when they are refused.
    QString StoredSource(SecondBase& source) const;

    struct Kinds {
        bool material = true;
        bool cxxx9xxx = true; // Сxxx-9xxx left out
        bool mashine = true;
        bool labour = true;
    };
    enum class Outcome { NotMade, Cancelled, Made };
    struct Result {
        Outcome outcome = Outcome::NotMade;
        int listed = 0;
    };
    // Requires: the open base. Without sootetal.dbf in the base folder the
    // question "Продолжить проверку?" decides; a missing template or a failed
    // copy is named in a box.
    Result Make(const SecondBase& source, const Kinds& kinds, ui::Feedback& progress);

private:
    TForm1& m_form;
};
