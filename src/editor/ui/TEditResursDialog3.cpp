/*
 * Edits one unit rate: FormActivate fills the unit list and the work composition for the rate in
 * PositionState's Normativ, and OkButton1Click turns the chosen unit into Kei and writes the
 * composition back under the same key. The dialog closes with OK only after that write succeeds.
 * The class does not call FormActivate itself, so whoever shows the dialog has to run it first.
 * The cost, labour and edition texts are not stored here; they stay in the edits for the caller.
 */
#include "editor/ui/TEditResursDialog3.h"

#include "core/TCommonDLL.h"
#include "domain/TSostavText.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Reads the current record, so the table must stand on one. Both the list and the search in
// OkButton1Click use this function, so a name picked from the list compares equal to its record.
QString unitName(dbf::Table& t)
{
    return (t.FindField("ED_IZ_W") ? t.FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi)
                                   : t.FieldByName("ED_IZ").AsText())
        .trimmed();
}

} // namespace

TEditResursDialog3* EditResursDialog3 = nullptr;

TEditResursDialog3::TEditResursDialog3(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    // Clears the global pointer only when it refers to this object, so destroying another instance
    // leaves it alone. The signal comes from the QObject destructor, when the derived part is
    // already gone, so the lambda may compare the address but not touch members.
    connect(this, &QObject::destroyed, [this] {
        if (EditResursDialog3 == this)
            EditResursDialog3 = nullptr;
    });
    setObjectName(QStringLiteral("EditResursDialog3"));
    setWindowTitle(QStringLiteral("Редактирование расценки"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Kod_Edit1 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    Trud2_Edit1 = new QLineEdit(this);
    Version_Edit1 = new QLineEdit(this);
    C2_Edit1 = new QLineEdit(this);
    C3_Edit1 = new QLineEdit(this);
    C4_Edit1 = new QLineEdit(this);
    C5_Edit1 = new QLineEdit(this);
    fields->addRow(QStringLiteral("&Код расценки:"), Kod_Edit1);
    fields->addRow(QStringLiteral("&Единица измерения:"), ComboBox1);
    Trud2_Label1 = new QLabel(QStringLiteral("Затраты труда:"), this);
    fields->addRow(Trud2_Label1, Trud2_Edit1);
    VersionLabel1 = new QLabel(QStringLiteral("Версия (F5):"), this);
    VersionLabel1->setCursor(Qt::PointingHandCursor);
    VersionLabel1->installEventFilter(this);
    fields->addRow(VersionLabel1, Version_Edit1);
    fields->addRow(QStringLiteral("С&2 - основная заработная плата:"), C2_Edit1);
    fields->addRow(QStringLiteral("С&3 - стоимость эксплуатации машин:"), C3_Edit1);
    fields->addRow(QStringLiteral("С&4 - в том числе оплата труда механизаторов:"), C4_Edit1);
    fields->addRow(QStringLiteral("С&5 - стоимость материалов:"), C5_Edit1);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("Состав работ"), this));
    Memo1 = new QPlainTextEdit(this);
    layout->addWidget(Memo1);
    auto* buttons = new QHBoxLayout;
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    layout->addLayout(buttons);
    connect(OkButton1, &QPushButton::clicked, this, &TEditResursDialog3::OkButton1Click);
    // Must stay after the creation of the controls, since findChildren sees only what exists by
    // now. It lets F5 work whichever child has the focus; the label already got its filter above.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != VersionLabel1)
            w->installEventFilter(this);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited comes from user edits only, so the setText inside does not call this again.
    // setText moves the cursor to the end, hence the restore; the length does not change, so in
    // "12,5" with the cursor at 3 it is again at 3 in "12.5".
    for (QLineEdit* e : {C2_Edit1, C3_Edit1, C4_Edit1, C5_Edit1, Trud2_Edit1, Version_Edit1})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            if (text.contains(u',')) {
                const int at = e->cursorPosition();
                e->setText(QString(text).replace(u',', u'.'));
                e->setCursorPosition(at);
            }
        });
}

// Refills everything from the current state, so a second show does not keep the previous rate's
// unit or text. The walk moves the current record of the units table.
void TEditResursDialog3::FormActivate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    PositionState& position = PartOf<PositionState>(m_form);
    ComboBox1->clear();
    QStringList names;
    if (dbf::Table* t = state.ED_IZM_Table.get(); t && t->Active())
        for (t->First(); !t->Eof(); t->Next())
            names << unitName(*t);
    names.sort();
    ComboBox1->addItems(names);
    // addItems selects the first name of an empty list, so the index is set explicitly. A unit
    // that is not in the list gives -1, no selection, and OK then leaves Kei alone.
    ComboBox1->setCurrentIndex(int(names.indexOf(position.Normativ.EdIzm)));

    const QString& type = state.Install.TipNB;
    // For other base types the labour edit is hidden and disabled together with its label.
    const bool labour = type == u"4" || type == u"1" || type == u"9" || type == u"M";
    Trud2_Edit1->setVisible(labour);
    Trud2_Edit1->setEnabled(labour);
    Trud2_Label1->setVisible(labour);

    // Stays empty without an open composition table, which clears the text of the rate shown
    // before.
    QString text;
    if (dbf::Table* s = state.SOSTAV_Table.get(); s && s->Active())
        TSostavText::LoadSostavText(*s, position.Normativ.TIP, position.Normativ.SBOR, position.Normativ.TABL,
                                    position.Normativ.Kod, text);
    Memo1->setPlainText(text);
}

// Runs in this order: tidy the numbers, resolve the unit, write the composition, then close. Kei
// is therefore already updated when the write is refused and the dialog stays open.
void TEditResursDialog3::OkButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    PositionState& position = PartOf<PositionState>(m_form);
    const QString chosen = ComboBox1->currentText().trimmed();
    // The textEdited handler covers only typing; this also covers texts put in by code, so " 12,5
    // " becomes "12.5" either way.
    for (QLineEdit* e : {C2_Edit1, C3_Edit1, C4_Edit1, C5_Edit1, Trud2_Edit1})
        e->setText(e->text().trimmed().replace(u',', u'.'));
    // The first record with the chosen name gives the code. With no choice or no match Kei keeps
    // the value the caller put in.
    if (dbf::Table* t = state.ED_IZM_Table.get(); t && t->Active() && !chosen.isEmpty()) {
        for (t->First(); !t->Eof(); t->Next())
            if (unitName(*t).compare(chosen, Qt::CaseInsensitive) == 0) {
                Kei = t->FieldByName("KEI").AsString();
                break;
            }
    }
    dbf::Table* s = state.SOSTAV_Table.get();
    if (!s || !s->Active())
        return;
    // The key is the one FormActivate loaded by, but the argument order differs: here Kod comes
    // before TIP, SBOR and TABL, there it comes last.
    const TSostavText::Result r =
        TSostavText::WriteRaszenka(*s, Memo1->toPlainText(), true, position.Normativ.Kod, position.Normativ.TIP,
                                   position.Normativ.SBOR, position.Normativ.TABL);
    if (r == TSostavText::Result::TooLong)
        ui::messageBox(QStringLiteral("Состав работ длиннее %1 строк таблицы!").arg(TSostavText::kMaxRows),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    if (r != TSostavText::Result::Written)
        return; // stays open: nothing was changed
    // Counted only after a successful write, so refused attempts do not show up as changes of the
    // base.
    ++state.ChangeCount;
    accept();
}

void TEditResursDialog3::VersionLabel1DblClick()
{
    ChooseEdition(m_form, *Version_Edit1, this);
}

// Static and working on the edit passed in, so it needs no instance of this dialog. It returns
// without a word when the positions table is closed, has no RED or CommonDll is absent.
void TEditResursDialog3::ChooseEdition(TForm1& form, QLineEdit& edition, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table* positions = state.O_POZ_Table.get();
    const dbf::Field* red = positions && positions->Active() ? positions->FindField("RED") : nullptr;
    if (!red || !state.CommonDll)
        return;
    // An edition is packed in RED and unpacked in the edit, so the length passed is twice the
    // field's size: a RED of size 5 gives 10.
    const QString chosen =
        TRedaktInfoDialog1::ChooseEdition(*state.CommonDll, state.RowLetterFirst, state.Install.PathNB, edition.text(),
                                          2 * red->Size(), PartOf<RegionState>(form).CurRayon.RAYON_X, owner);
    // An empty answer means nothing was chosen, and the typed edition stays.
    if (!chosen.isEmpty())
        edition.setText(chosen);
}

// Catches an F5 release delivered to the dialog itself; one sent to a child is handled in
// eventFilter.
void TEditResursDialog3::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        Version_Edit1->setFocus();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

bool TEditResursDialog3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VersionLabel1 && event->type() == QEvent::MouseButtonDblClick) {
        VersionLabel1DblClick();
        return true;
    }
    // Taken before the focused child sees it. Answering true ends the event, so keyReleaseEvent
    // does not handle the same key again.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        Version_Edit1->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
