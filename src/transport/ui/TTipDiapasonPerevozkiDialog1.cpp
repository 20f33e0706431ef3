/*
 * Asks for the two codes and the kind of one range. SetParams fills the boxes, and accepting runs
 * CheckDiapason, which lets the table object check them and fill m_range. GetParams is therefore
 * meaningful only after the dialog was accepted. An event filter on both code boxes converts typed
 * characters before the boxes receive them.
 */
#include "transport/ui/TTipDiapasonPerevozkiDialog1.h"

#include "editor/TAddResursLists.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

// The table is kept by reference and must outlive the dialog.
TTipDiapasonPerevozkiDialog1::TTipDiapasonPerevozkiDialog1(const TipPerevozki& table, QWidget* owner)
    : TransportDialog(owner), m_table(table)
{
    setObjectName(QStringLiteral("TTipDiapasonPerevozkiDialog1"));
    setWindowTitle(TipPerevozki::kRangeCaption);
    KodOtEdit1 = ui::named(new QLineEdit(this), "KodOtEdit1");
    KodDoEdit1 = ui::named(new QLineEdit(this), "KodDoEdit1");
    VidNormaComboBox1 = ui::named(new QComboBox(this), "VidNormaComboBox1");
    VidNormaComboBox1->addItems(TipPerevozki::KindNames());
    VidNormaComboBox1->setCurrentIndex(0);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Код от:"), KodOtEdit1);
    form->addRow(QStringLiteral("Код до:"), KodDoEdit1);
    form->addRow(QStringLiteral("Тип:"), VidNormaComboBox1);
    KodOtEdit1->setAccessibleName(QStringLiteral("Код от"));
    KodDoEdit1->setAccessibleName(QStringLiteral("Код до"));
    VidNormaComboBox1->setAccessibleName(QStringLiteral("Тип"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    KodOtEdit1->installEventFilter(this);
    KodDoEdit1->installEventFilter(this);
}

void TTipDiapasonPerevozkiDialog1::SetParams(const QString& from, const QString& to, int kind)
{
    KodOtEdit1->setText(from);
    KodDoEdit1->setText(to);
    // A kind outside the list, such as -1 or a number equal to the count, leaves the box without a
    // selection; CheckDiapason then passes on index -1.
    VidNormaComboBox1->setCurrentIndex(kind >= 0 && kind < VidNormaComboBox1->count() ? kind : -1);
}

bool TTipDiapasonPerevozkiDialog1::CheckDiapason()
{
    return m_table.CheckDiapason(KodOtEdit1->text(), KodDoEdit1->text(), VidNormaComboBox1->currentIndex(), m_range);
}

void TTipDiapasonPerevozkiDialog1::OkButton1Click()
{
    // On a failed check the dialog stays open with the entries as typed, so the user can correct
    // them.
    if (CheckDiapason())
        accept();
}

bool TTipDiapasonPerevozkiDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == KodOtEdit1 || watched == KodDoEdit1)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Control characters such as Backspace and combinations with Ctrl or Alt pass through
        // untouched, so editing keys and shortcuts keep working.
        if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The second argument tells the conversion whether the character goes to the very
            // start of the code.
            const QChar c = TAddResursLists::ConvertKeyToCyrillic(text[0], edit->cursorPosition() == 0);
            if (c != text[0]) {
                // The converted character is inserted in place of the typed one, also replacing a
                // selection. Returning true stops the key, or the box would add the original
                // character as well. A character that conversion leaves as it is takes the normal
                // way.
                edit->insert(QString(c));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
