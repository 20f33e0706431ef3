/*
 * Runs the record editor once: the dialog's own fields are filled first, then its controls by
 * name, then it is shown modally, and its fields and boxes are read into the outcome. The dialog
 * lives on the stack, so nothing carries over to the next opening except through that outcome.
 */
#include "editor/ui/PositionEditorDialogs.h"

#include "collections/CapacityRanges.h"
#include "editor/ui/TAddResursDialog1.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

void setControlText(QWidget* w, const QString& text)
{
    // A list without an edit line can show only its own rows: a text that findText does not find
    // gives -1 and clears the choice.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(w))
        box->isEditable() ? box->setEditText(text) : box->setCurrentIndex(box->findText(text));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
}

} // namespace

PositionEditorOutcome PositionEditorDialogs::RunPositionEditor(const PositionEditorSetup& s)
{
    TAddResursDialog1 d(m_form, m_view, m_ports, m_aids, m_owner);
    d.EditMode = s.EditMode;
    d.MandatoryMode = s.MandatoryMode;
    d.OpenerDed = s.Ded;
    d.SetNormativ(s.Normativ, s.Accuracy);
    d.SelectedPositions = s.Selected;
    d.ResursPrc1 = s.Prc1;
    d.ResursPrc2 = s.Prc2;
    for (const auto& [name, text] : s.Texts)
        if (QWidget* w = d.findChild<QWidget*>(name))
            setControlText(w, text);
    d.EmkostiSbornik = s.Ded;
    // The capacities button stays off without its service, even if the setup turns it on.
    for (const auto& [name, on] : s.Enabled)
        if (QWidget* w = d.findChild<QWidget*>(name))
            w->setEnabled(on && (name != u"EmkostiSpeedButton1" || m_aids.capacities));
    // A negative Poryadok leaves the spin box as the dialog made it.
    if (s.Poryadok >= 0)
        if (auto* upDown = d.findChild<QSpinBox*>(QStringLiteral("PoryadokUpDown1")))
            upDown->setValue(s.Poryadok);

    // The outcome is filled after a cancel as well, because a dialog closed by reject can still
    // carry a Navigation result.
    PositionEditorOutcome o;
    o.Accepted = ui::execDialog(d) == QDialog::Accepted;
    o.Navigation = d.GetNavigateResult();
    o.Rayon = d.GetRayon();
    o.RayonIndex = d.GetRayonIndex();
    o.OglavlenieChanged = d.GetOglavlenieChanged();
    o.NameChanged = d.GetNameChanged();
    o.SavedTip = d.SavedTip;
    o.Sbor = d.Sbor;
    o.Tabl = d.Tabl;
    o.Poz = d.Poz;
    o.Kod = d.Kod_Edit1->text();
    o.Version = d.Version_Edit1->text();
    o.FguVersion = d.FguVersion_Edit1->text();
    o.SourceKod = d.SourceKodEdit1->text();
    o.AlterKod = d.AlterKodEdit1->text();
    o.Poryadok = d.PoryadokEdit1->text();
    o.NumberPos = d.NumberPosEdit1->text();
    o.NumberExt = d.NumberExtentionPosEdit1->text();
    o.KodOKP = d.KodOKPEdit1->text();
    // Compared with the text the setup gave, not with a stored value.
    o.KodOKPChanged = o.KodOKP != s.Text(QStringLiteral("KodOKPEdit1"));
    return o;
}
