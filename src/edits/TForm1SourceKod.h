#pragma once
// Source and alternative codes of positions: the code of the published
// collection without the type letter (SRC_NORM) and the same behind the
// abbreviation of its series (ALT_NORM), derived from the typed code, the
// kind of the base and the edition; and check 5.2 that rewrites both over
// the whole base with a protocol.

#include "collections/TSbornicTypeDiapason.h"
#include "domain/WConvertMinstroyCodeToKlmCode.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Protocols;
class TForm1;

namespace ui {
class Feedback;
}

class TForm1SourceKod {
public:
    // mandatoryMode: "Режим наличия обязательных атрибутов" is ticked.
    TForm1SourceKod(TForm1& form, bool mandatoryMode) : m_form(form), m_mode(mandatoryMode) {}

    // The source code of a display code in a base of the kind; empty when
    // the code cannot be split. Callers trim it.
    QString MakeSourceKod(const QString& code, const QString& baseType, bool kodAlter);
    // The series prefix for the code's collection type and edition e; empty
    // when there is none.
    QString MakeAlterKod(const QString& code, int e, const QString& baseType);
    // The prefix, a blank and text; text alone without a prefix.
    QString JoinAltKodAndName(const QString& code, int e, const QString& baseType, const QString& text);
    // The pair the record editor shows for a code and its edition text.
    void MakeSrcAndAlterKod(const QString& code, const QString& edition, QString& src, QString& alt);

    // The series prefix of a collection type and edition (the tables of the
    // series of norms and of resource prices).
    static QString SeriesPrefix(int type, int e, bool mandatoryMode);
    // The leading decimal number of a text (0 without digits).
    static int EditionNumber(const QString& text);

    // Check 5.2 over ZEN\o_poz.dbf of the open base: SRC_NORM and ALT_NORM of
    // every row recomputed and written where they differ, one protocol line
    // per changed first row and field. The protocol lines written; -1 when
    // the table could not be opened or has no SRC_NORM.
    int CheckSourceKod(const QString& protocolPath, ui::Feedback& progress);
    // The command: question, the check with its progress window, then the
    // protocol (hooks ViewProtocolFile and ShowProtocolFile).
    void CheckSourceKodItem1Click(Protocols& protocols);
    // Whether the last check wrote a row.
    bool Wrote() const { return m_wrote; }

private:
    // The split key of a code: false when it cannot be split.
    bool split(const QString& code, const QString& baseType, QByteArray& tip, QByteArray& sbor);
    int collectionType(const QByteArray& tip, const QByteArray& sbor);
    // MakeSourceKod telling whether the code could be split.
    QString sourceKod(const QString& code, const QString& baseType, bool kodAlter, bool* splits);

    TForm1& m_form;
    bool m_mode;
    bool m_wrote = false;
    std::optional<TSbornicTypeDiapason<QByteArray>> m_types;
};
