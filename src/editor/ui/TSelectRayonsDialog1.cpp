/*
 * Lets the user tick regions read from a base's region table. SetParams reads the table into
 * m_listed and adds one list item per record in the same order, so an item's row is also its index
 * in m_listed. Execute clears m_chosen and either answers by itself or shows the list, and
 * OkButton1Click copies the ticked records into m_chosen. SetParams must therefore run before
 * Execute.
 */
#include "editor/ui/TSelectRayonsDialog1.h"

#include "core/WDbfFile.h"
#include "ground/RegionState.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonRecord.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

TSelectRayonsDialog1::TSelectRayonsDialog1(QWidget* owner) : TCheckListBoxDialog1(owner)
{
    setObjectName(QStringLiteral("SelectRayonsDialog1"));
    setWindowTitle(QStringLiteral("Выбор районов"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(300, 200);
    CheckListBox1->setAccessibleName(QStringLiteral("Районы"));
    CheckListBox1->installEventFilter(this);
    // With no default or auto-default button, Enter pressed in the list doesn't trigger a button
    // and close the dialog halfway through ticking.
    OkButton1->setDefault(false);
    OkButton1->setAutoDefault(false);
    CancelButton1->setAutoDefault(false);
    HelpButton1->setAutoDefault(false);
    // A direct link from the click to accept would close the dialog even with nothing ticked, so
    // OkButton1Click has to be the only way there.
    disconnect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(OkButton1, &QPushButton::clicked, this, &TSelectRayonsDialog1::OkButton1Click);
}

QString TSelectRayonsDialog1::ItemText(const RegionState::sRayon& r)
{
    return r.KOD_RAYON.trimmed() + QStringLiteral(": ") + r.Naim;
}

void TSelectRayonsDialog1::SetParams(const QString& baseFolder, bool onlyCurrentPrice, const QString& code, bool enable)
{
    m_onlyCurrentPrice = onlyCurrentPrice;
    // Records and items are emptied together, before the table is opened, so a failed open leaves
    // an empty list and not the regions of the previous base.
    m_listed.clear();
    m_chosen.clear();
    CheckListBox1->clear();
    WDbfFile file;
    WDbfFile::TablePtr table;
    m_opened = file.Open(table, prices::RayonFilePath(baseFolder), 1);
    if (!m_opened)
        return;
    // A table without RAYON_BASE has no current-price region at all.
    const bool listable = !onlyCurrentPrice || table->FindField(u"RAYON_BASE");
    // listable sits in the loop condition instead of causing an early return, so the table is
    // closed below in either case.
    for (table->First(); listable && !table->Eof(); table->Next()) {
        // A row without a print code, or a continuation row, is not a region.
        if (prices::FieldText(*table, "KOD_RAYON").trimmed().isEmpty() || prices::RayonCode(*table).isEmpty())
            continue;
        if (onlyCurrentPrice && !prices::IsCurrentPriceRow(*table))
            continue;
        RegionState::sRayon r;
        prices::ReadRayonRecord(*table, r, {.srcRayon = false, .periodW = false});
        // Turns the record number into a zero-based row: record 5 gives Row 4.
        r.Row = int(table->RecNo()) - 1;
        m_listed.push_back(r);
    }
    file.Close(table);
    // The first region of the preset code is ticked (and locked unless enabled) and made current.
    const QString preset = code.trimmed();
    int ticked = -1;
    // Stops at the first match, and an empty preset matches nothing, not even a region whose RAYON
    // is empty.
    for (size_t i = 0; !preset.isEmpty() && ticked < 0 && i < m_listed.size(); ++i)
        if (m_listed[i].RAYON == preset)
            ticked = int(i);
    // With ticked 2 and enable false, item 2 is added ticked and locked while the others stay
    // free. Without a match ticked is -1, so no item is ticked or locked.
    for (size_t i = 0; i < m_listed.size(); ++i)
        AddItem(ItemText(m_listed[i]), int(i) == ticked, int(i) != ticked || enable);
    if (!m_listed.empty())
        CheckListBox1->setCurrentRow(ticked >= 0 ? ticked : 0);
}

bool TSelectRayonsDialog1::Execute()
{
    m_chosen.clear();
    if (m_listed.empty()) {
        // The message is for a table that opened but gave no current-price region; a failed open
        // returns false without it.
        if (m_onlyCurrentPrice && m_opened)
            ui::messageBox(QStringLiteral("В нормативной базе нет районов с текущими ценами!"), windowTitle(),
                           ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    if (m_listed.size() == 1) {
        CheckListBox1->item(0)->setCheckState(Qt::Checked);
        m_chosen = m_listed;
        return true;
    }
    // m_chosen was emptied above and only OkButton1Click fills it, so an accept that bypassed that
    // method still counts as no choice.
    return TCheckListBoxDialog1::Execute() == QDialog::Accepted && !m_chosen.empty();
}

void TSelectRayonsDialog1::OkButton1Click()
{
    // Collected in a local list so that a refusal leaves m_chosen as it was.
    std::vector<RegionState::sRayon> chosen;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (Checked(i))
            chosen.push_back(m_listed[size_t(i)]);
    if (chosen.empty()) {
        ui::messageBox(QStringLiteral("Не выбраны районы!"), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
        return;
    }
    m_chosen = std::move(chosen);
    accept();
}

bool TSelectRayonsDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // A blank toggles the current item (a locked one stays) and moves on.
    if (watched == CheckListBox1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (QListWidgetItem* item = CheckListBox1->currentItem()) {
            if (item->flags() & Qt::ItemIsEnabled)
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            if (CheckListBox1->currentRow() + 1 < CheckListBox1->count())
                CheckListBox1->setCurrentRow(CheckListBox1->currentRow() + 1);
        }
        // The key is consumed even without a current item; passed on, it could reach the list's
        // own Space handling and toggle the item a second time.
        return true;
    }
    return TCheckListBoxDialog1::eventFilter(watched, event);
}

void TSelectRayonsDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) // "Справка" has nothing to show
        return;
    TCheckListBoxDialog1::keyPressEvent(event);
}
