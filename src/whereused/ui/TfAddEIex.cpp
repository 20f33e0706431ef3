/*
 * Asks the user which listed unit stands for an imported unit text, or takes the typed name of a
 * new one. The list and the imported text are to be set first; after the dialog closes,
 * GetSelectedUnit gives the answer, and it must be read before the next show, because showEvent
 * drops the typed name. m_newUnit decides whether the answer comes from the edit or from the
 * current row. Buttons, double clicks and the keys caught in eventFilter lead to the same few
 * handlers.
 */
#include "whereused/ui/TfAddEIex.h"

#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TfAddEIex::TfAddEIex(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TfAddEIex"));
    setWindowTitle(QStringLiteral("Соответствие единиц измерения"));
    lbEICaption = ui::named(new QLabel(QStringLiteral("Выберите базовую единицу измерения, соответствующую"), this),
                            "lbEICaption");
    lbEICaption->setAlignment(Qt::AlignCenter);
    lbEiName = ui::named(new QLabel(this), "lbEiName");
    lbEiName->setWordWrap(true);
    lbEiName->setAlignment(Qt::AlignCenter);
    lbEiName->setStyleSheet(QStringLiteral("color: green"));
    egridEIex = ui::named(new QListWidget(this), "egridEIex");
    egridEIex->setAccessibleName(QStringLiteral("Стандартные единицы измерения"));
    // The viewport is the parent, so the edit uses the same coordinates that visualItemRect
    // returns and can be laid exactly under a row. No layout manages it.
    edAddNewMeasure = ui::named(new QLineEdit(egridEIex->viewport()), "edAddNewMeasure");
    edAddNewMeasure->setFrame(false);
    edAddNewMeasure->hide();
    cboxAddEiexEnabled =
        ui::named(new QCheckBox(QStringLiteral("добавить единицу измерения в таблицу соответствия [Ctrl+S]"), this),
                  "cboxAddEiexEnabled");
    bbtOk = ui::named(new QPushButton(QStringLiteral("Принять"), this), "bbtOk");
    bbtClearEIex = ui::named(new QPushButton(QStringLiteral("Сброс ..."), this), "bbtClearEIex");
    bbtAddNewMeasure = ui::named(new QPushButton(QStringLiteral("Новая  [Ins]"), this), "bbtAddNewMeasure");
    bbCancel = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "bbCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbEICaption);
    layout->addWidget(lbEiName);
    auto* title = new QLabel(QStringLiteral("Стандартные единицы измерения"), this);
    layout->addWidget(title);
    layout->addWidget(egridEIex, 1);
    layout->addWidget(cboxAddEiexEnabled);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtOk, bbtClearEIex, bbtAddNewMeasure, bbCancel}) {
        // An auto-default button of a QDialog would be pressed by Enter; here Enter is left to
        // eventFilter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(420, 420);

    connect(bbtOk, &QPushButton::clicked, this, [this] { bbtOkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(bbtAddNewMeasure, &QPushButton::clicked, this, [this] { bbtAddNewMeasureClick(); });
    connect(bbtClearEIex, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw. The dialog stays open after the callback.
        if (OnClearEiEx)
            OnClearEiEx();
    });
    connect(egridEIex, &QListWidget::itemDoubleClicked, this, [this] { bbtOkClick(); });
    auto* toggle = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    connect(toggle, &QShortcut::activated, this, [this] {
        if (cboxAddEiexEnabled->isEnabled() && cboxAddEiexEnabled->isVisible())
            cboxAddEiexEnabled->toggle();
    });
    egridEIex->installEventFilter(this);
    edAddNewMeasure->installEventFilter(this);
    // elapsed() has no defined value before a start, and search reads it on the first key.
    m_lastKey.start();
}

void TfAddEIex::SetUnits(const QStringList& names)
{
    egridEIex->clear();
    egridEIex->addItems(names);
    if (!names.isEmpty())
        egridEIex->setCurrentRow(0);
}

void TfAddEIex::SetImportedUnit(const QString& text)
{
    m_imported = text;
    lbEiName->setText(text);
    cboxAddEiexEnabled->setChecked(!text.contains(u'('));
}

QString TfAddEIex::GetSelectedUnit() const
{
    // 5 is the Ignore result set by bbtOkClick. Before the first run result() is 0, which is
    // Rejected, so the answer is empty then too.
    if (result() != QDialog::Accepted && result() != 5)
        return {};
    // The typed text outlives closing, because the edit is cleared only by leaveNewUnit.
    if (m_newUnit)
        return edAddNewMeasure->text();
    const QListWidgetItem* item = egridEIex->currentItem();
    return item ? item->text() : QString();
}

void TfAddEIex::showEvent(QShowEvent* event)
{
    leaveNewUnit();
    egridEIex->setFocus();
    QDialog::showEvent(event);
}

void TfAddEIex::bbtOkClick()
{
    // A new unit typed just as imported would correspond to itself, so it ends as Ignore even with
    // the box ticked.
    if (cboxAddEiexEnabled->isChecked() && !(m_newUnit && edAddNewMeasure->text() == m_imported))
        done(QDialog::Accepted);
    else
        done(5); // Ignore
}

void TfAddEIex::bbtAddNewMeasureClick()
{
    m_newUnit = true;
    if (edAddNewMeasure->isVisible())
        return;
    // The edit stands over the row below the last unit.
    const int rows = egridEIex->count();
    const int h = rows > 0 ? egridEIex->visualItemRect(egridEIex->item(rows - 1)).height() : 20;
    // bottom() is the last pixel inside the row: a last row with top 40 and height 20 has bottom
    // 59, so the edit starts at 60. An empty list gives 0.
    const int y = rows > 0 ? egridEIex->visualItemRect(egridEIex->item(rows - 1)).bottom() + 1 : 0;
    edAddNewMeasure->setGeometry(0, y, egridEIex->viewport()->width(), h);
    edAddNewMeasure->setText(m_imported);
    edAddNewMeasure->show();
    edAddNewMeasure->setFocus();
    edAddNewMeasure->deselect();
    // With nothing selected and the cursor at the end, typing adds to the imported text and does
    // not replace it.
    edAddNewMeasure->setCursorPosition(int(m_imported.size()));
}

void TfAddEIex::leaveNewUnit()
{
    m_newUnit = false;
    edAddNewMeasure->clear();
    edAddNewMeasure->hide();
}

// The first match is the nearest name only if the list ascends in the order of compare(), which is
// case-sensitive. With "кг", "м", "т", typing "м" selects "м"; a quick "я" after it makes "мя",
// which lies above "м", so "т" is chosen. Text above all names selects the last row.
void TfAddEIex::search(QChar c)
{
    if (m_lastKey.elapsed() > kTypingPauseMs)
        m_search = c;
    else
        m_search += c;
    m_lastKey.restart();
    // The nearest name: the first not below the search text.
    for (int i = 0; i < egridEIex->count(); ++i)
        if (egridEIex->item(i)->text().compare(m_search) >= 0) {
            egridEIex->setCurrentRow(i);
            return;
        }
    if (egridEIex->count() > 0)
        egridEIex->setCurrentRow(egridEIex->count() - 1);
}

bool TfAddEIex::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == edAddNewMeasure) {
            if (enter) {
                bbtOkClick();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Esc here only gives up the new unit; returning true keeps the key from QDialog,
                // which would close.
                leaveNewUnit();
                egridEIex->setFocus();
                return true;
            }
        } else if (watched == egridEIex) {
            if (enter) {
                bbtOkClick();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                done(QDialog::Rejected);
                return true;
            }
            if (key->key() == Qt::Key_Insert) {
                bbtAddNewMeasureClick();
                return true;
            }
            const QString text = key->text();
            // Control characters such as Backspace and keys without text, such as the arrows, go
            // on to the list.
            if (text.size() == 1 && text[0].isPrint()) {
                search(text[0]);
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == egridEIex && m_newUnit) {
        leaveNewUnit();
    }
    return QDialog::eventFilter(watched, event);
}
