#pragma once
// The parameter dialog of report forms as the engine sees it: the port a
// form's EditParams asks, and the dialog's rules that need no widgets.
//
// 1. EditParams edits the live set in place and answers OK (the form writes
//    its document) or Cancel (it writes nothing; the live set keeps the
//    changes). With no dialog installed the answer is OK and nothing changes.
// 2. A control carries a key when its tag is positive and its name holds
//    "_": the text after the first "_". Lists are filtered by the last four
//    characters of their names (A4PT, A4LS, A3PT, A3LS).
// 3. A typed number is a formula of CFormula without "=" and without
//    indexed values; "" and "." are 0. A refused number is not stored.
// 4. A save writes into an existing file only; its first failed write ends
//    it, and the caller shows the parameter-error box.
// Qt Core only; one thread.

#include "core/CStr.h"
#include "reportengine/CtFrmParameters.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class FormParamsEditor {
public:
    virtual ~FormParamsEditor() = default;
    // True when the form is to write its document.
    virtual bool EditParams(CtFrmParameters& live, const CtFrmParameters& defaults, const Str::CStr& globalFile,
                            const Str::CStr& currentFile, const Str::CStr& title) = 0;
};

FormParamsEditor& formParamsEditor();
// Not owned; null puts back the one that answers OK.
void installFormParamsEditor(FormParamsEditor* editor);

// The key of a control, empty when it has none.
Str::CStr ControlParamKey(const QString& name, int tag);
// The last four characters of a name; empty when it is shorter.
QString PageFormatOf(const QString& name);
// Whether a list key belongs to the format (a key shorter than it never does).
bool KeyHasFormat(const Str::CStr& key, const QString& format);

// The value text of a row of the font list: the size, ", Bold" or 13 blanks,
// ", Italic" or 13 blanks, ", Upper" or nothing.
QString FontListText(const FontCut& font);
// The value text of a row of a width list (all significant decimals).
QString WidthListText(long double cm);

struct NumberCheck {
    bool valid = false;
    QString text; // what the control shows: "0" for "" and "."
    long double value = 0;
    QString error;
    int errorPos = -1;
    int errorLen = 0;
};
NumberCheck CheckNumber(const QString& typed);

enum class KeyFilter {
    Decimal,  // margins and widths: digits, "." and the signs of a formula; "," becomes "."
    Integer,  // digits and the signs of a formula
    FontList, // digits, "," and "."
    FontSize, // the font editor's size: digits
};
// The character a typed printable key becomes, or none when it is refused.
// Backspace, Enter and the moving keys are not filtered.
std::optional<QChar> FilterKey(KeyFilter filter, QChar typed);
// Whether a size text may stand in the font editor: "" while typing, or a
// whole number 1..31.
bool FontSizeTextAllowed(const QString& text, bool final);

enum class SaveOutcome { Saved, NoFile, Failed };
// Saves every parameter of the set into the file when a file exists there;
// nothing is written after the first failed write.
SaveOutcome SaveParamsToFile(CtFrmParameters& set, const Str::CStr& file);

// The choices of the save dialog ("Сохранить параметры").
struct SaveChoice {
    bool allParams = true;       // else the current sheet only (not offered)
    bool currentForm = true;     // else all forms (not offered)
    bool currentEstimate = true; // "Только к текущей смете"
    bool defaultForNew = false;  // "Использовать по умолчанию в новых сметах"
};
// The files a save writes, in order.
QStringList SaveTargets(const SaveChoice& choice, const Str::CStr& currentFile, const Str::CStr& globalFile);

// The sources of the load dialog ("Загрузить параметры"), in its order.
enum class LoadSource { OtherForms, OtherEstimate, Defaults, ForNewEstimates, UndoChanges, CurrentEstimate };
// Loads the live set from the source; true when the controls are to be
// bound again.
bool LoadParamsFrom(LoadSource source, bool allParams, CtFrmParameters& live, const CtFrmParameters& snapshot,
                    const CtFrmParameters& defaults, const Str::CStr& currentFile, const Str::CStr& globalFile);
