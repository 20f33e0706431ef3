/*
 * Gives report forms a replaceable parameter editor behind one global pointer, and holds the
 * dialog rules that work on plain values: keys from control names, checks of typed text, and the
 * choice and use of parameter files. The pointer starts at an editor that accepts at once and
 * changes nothing, so a form can ask without testing for null. Typed characters go through
 * FilterKey one by one, and CheckNumber then judges the whole text. SaveTargets lists the files
 * and SaveParamsToFile writes them one at a time, while LoadParamsFrom overwrites the live set
 * itself.
 */
#include "reportengine/FormParamsEditing.h"

#include "core/CFormula.h"

#include <QFileInfo>

namespace {

class IssueUnchanged final : public FormParamsEditor {
public:
    bool EditParams(CtFrmParameters&, const CtFrmParameters&, const Str::CStr&, const Str::CStr&,
                    const Str::CStr&) override
    {
        return true;
    }
};

IssueUnchanged g_unchanged;
FormParamsEditor* g_editor = &g_unchanged;

} // namespace

FormParamsEditor& formParamsEditor()
{
    return *g_editor;
}

void installFormParamsEditor(FormParamsEditor* editor)
{
    // Falling back to the built-in object keeps g_editor non-null, which formParamsEditor() relies
    // on when it dereferences it.
    g_editor = editor ? editor : &g_unchanged;
}

Str::CStr ControlParamKey(const QString& name, int tag)
{
    const int at = name.indexOf(QLatin1Char('_'));
    // A tag of 0 hides the key even when the name has one; the dialog retires controls that way.
    // With a positive tag "CheckBox2_UseCNotation" gives "UseCNotation", the same key as
    // "CheckBox_UseCNotation", so twin controls share one value.
    if (tag <= 0 || at < 0)
        return {};
    return Str::CStr(name.mid(at + 1));
}

QString PageFormatOf(const QString& name)
{
    return name.size() < 4 ? QString() : name.right(4);
}

bool KeyHasFormat(const Str::CStr& key, const QString& format)
{
    return format.size() == 4 && key.size() >= 4 && key.endsWith(format);
}

QString FontListText(const FontCut& font)
{
    const QString blanks(13, QLatin1Char(' '));
    return QString::number(font.GetSize()) + (font.IsBold() ? QStringLiteral(", Bold") : blanks) +
           (font.IsItalic() ? QStringLiteral(", Italic") : blanks) +
           (font.IsUpper() ? QStringLiteral(", Upper") : QString());
}

QString WidthListText(long double cm)
{
    return Str::FloatToStr(cm, 20);
}

NumberCheck CheckNumber(const QString& typed)
{
    NumberCheck r;
    r.text = typed.isEmpty() || typed == QStringLiteral(".") ? QStringLiteral("0") : typed;
    CFormula formula(false);
    r.valid = formula.Calc(r.text);
    r.value = formula.GetValue();
    // The error fields are filled only on refusal; after a valid number errorPos stays -1.
    if (!r.valid) {
        r.error = formula.GetErrorText();
        r.errorPos = formula.GetErrorPos();
        r.errorLen = formula.GetErrorLen();
    }
    return r;
}

std::optional<QChar> FilterKey(KeyFilter filter, QChar typed)
{
    // QChar::isDigit also accepts digits of other scripts, hence the ASCII limit.
    if (typed.isDigit() && typed.unicode() < 128)
        return typed;
    const bool formula = QStringLiteral("+-*/^()").contains(typed);
    switch (filter) {
    case KeyFilter::Decimal:
        if (typed == QLatin1Char('.') || typed == QLatin1Char(','))
            return QLatin1Char('.');
        return formula ? std::optional<QChar>(typed) : std::nullopt;
    case KeyFilter::FontList:
        if (typed == QLatin1Char('.') || typed == QLatin1Char(','))
            return typed;
        return std::nullopt;
    case KeyFilter::Integer:
        return formula ? std::optional<QChar>(typed) : std::nullopt;
    case KeyFilter::FontSize:
        return std::nullopt;
    }
    return std::nullopt;
}

bool FontSizeTextAllowed(const QString& text, bool final)
{
    if (text.isEmpty())
        return !final;
    // Two characters at most also keep toInt() from overflowing. "31" passes, "32" and "0" are
    // refused even while typing, and "031" falls here by its length.
    if (text.size() > 2)
        return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() >= 128)
            return false;
    const int size = text.toInt();
    return size >= 1 && size <= 31;
}

SaveOutcome SaveParamsToFile(CtFrmParameters& set, const Str::CStr& file)
{
    if (!QFileInfo(file).isFile())
        return SaveOutcome::NoFile;
    try {
        set.Save(file, false);
    } catch (const CtFrmParam_Error&) {
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

QStringList SaveTargets(const SaveChoice& choice, const Str::CStr& currentFile, const Str::CStr& globalFile)
{
    QStringList files;
    if (!choice.allParams || !choice.currentForm)
        return files;
    // The estimate's own file comes before the global one; a chosen file that does not exist is
    // left out without a message.
    if (choice.currentEstimate && QFileInfo(currentFile).isFile())
        files << currentFile;
    if (choice.defaultForNew && QFileInfo(globalFile).isFile())
        files << globalFile;
    return files;
}

bool LoadParamsFrom(LoadSource source, bool allParams, CtFrmParameters& live, const CtFrmParameters& snapshot,
                    const CtFrmParameters& defaults, const Str::CStr& currentFile, const Str::CStr& globalFile)
{
    if (!allParams)
        return false;
    switch (source) {
    case LoadSource::UndoChanges:
        live = snapshot;
        return true;
    case LoadSource::Defaults:
        live = defaults;
        return true;
    case LoadSource::CurrentEstimate:
        live.Load(currentFile, false);
        return true;
    case LoadSource::ForNewEstimates:
        live.Load(globalFile, false);
        return true;
    case LoadSource::OtherForms:
    case LoadSource::OtherEstimate:
        return false;
    }
    return false;
}
