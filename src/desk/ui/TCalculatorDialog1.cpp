#include "desk/ui/TCalculatorDialog1.h"

#include "desk/CalcFormulas.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The characters the expression takes from the keyboard.
bool isExpressionChar(QChar c)
{
    return c.isDigit() || QStringLiteral(".,-()+*/^").contains(c);
}

QLabel* blackPanel(const char* name, QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QLabel { background: black; color: #00FF00; }"));
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

} // namespace

TCalculatorDialog1::TCalculatorDialog1(const QString& programFolder, QWidget* owner)
    : QDialog(owner), m_formulaFile(programFolder + QStringLiteral("Kalmora/calc.cfg"))
{
    setObjectName(QStringLiteral("CalculatorDialog1"));
    setWindowTitle(QStringLiteral("Строковый калькулятор"));
    setStyleSheet(QStringLiteral("QDialog { background: #008080; } QDialog > QLabel { color: white; }"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(360);
    auto* label = new QLabel(QStringLiteral("&Строка для вычисления:"), this);
    label->setBuddy(ComboBox1);
    Expression()->installEventFilter(this);

    RunButton1 = new QPushButton(QStringLiteral("Результат ="), this);
    RunButton1->setObjectName(QStringLiteral("RunButton1"));
    RunButton1->setAutoDefault(false);
    Panel1 = blackPanel("Panel1", this);
    Panel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("&Копировать"), Panel1);
    copy->setObjectName(QStringLiteral("Copy1"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Panel1->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(Panel1->text()); });
    Panel2 = blackPanel("Panel2", this);
    Panel2->setFixedWidth(24);
    Panel2->setAlignment(Qt::AlignCenter);

    auto* keypad = new QGroupBox(this);
    keypad->setObjectName(QStringLiteral("GroupBox2"));
    auto* keys = new QGridLayout(keypad);
    const auto key = [this, keypad](const char* name, const QString& caption) {
        auto* b = new QToolButton(keypad);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setMinimumSize(32, 28);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const struct {
        const char* name;
        const char* caption;
        int row, column;
    } inserting[] = {
        {"SpeedButton1", "7", 0, 0},  {"SpeedButton2", "8", 0, 1},  {"SpeedButton3", "9", 0, 2},
        {"SpeedButton4", "4", 1, 0},  {"SpeedButton5", "5", 1, 1},  {"SpeedButton6", "6", 1, 2},
        {"SpeedButton7", "1", 2, 0},  {"SpeedButton8", "2", 2, 1},  {"SpeedButton9", "3", 2, 2},
        {"SpeedButton10", "0", 3, 0}, {"SpeedButton17", ".", 3, 1}, {"SpeedButton13", "(", 0, 4},
        {"SpeedButton14", ")", 1, 4}, {"SpeedButton11", "+", 0, 3}, {"SpeedButton12", "-", 1, 3},
        {"SpeedButton15", "/", 2, 3}, {"SpeedButton16", "*", 3, 3}, {"SpeedButton22", "^", 2, 4},
    };
    for (const auto& k : inserting) {
        QToolButton* b = key(k.name, QString::fromLatin1(k.caption));
        keys->addWidget(b, k.row, k.column);
        connect(b, &QToolButton::clicked, this, [this, b] { InsertText(b->text()); });
    }
    SpeedButton19 = key("SpeedButton19", QStringLiteral("C"));
    SpeedButton20 = key("SpeedButton20", QStringLiteral("<-"));
    SBMemoClear1 = key("SBMemoClear1", QStringLiteral("MC"));
    SBMemoRead1 = key("SBMemoRead1", QStringLiteral("MR"));
    SBMemoWrite1 = key("SBMemoWrite1", QStringLiteral("MW"));
    keys->addWidget(SpeedButton19, 3, 2);
    keys->addWidget(SpeedButton20, 3, 4);
    keys->addWidget(SBMemoClear1, 0, 5);
    keys->addWidget(SBMemoRead1, 1, 5);
    keys->addWidget(SBMemoWrite1, 2, 5);

    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    SaveButton1 = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveButton1->setObjectName(QStringLiteral("SaveButton1"));
    OkButton1 = new QPushButton(QStringLiteral("F5 - Принять"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    for (QPushButton* b : {HelpButton1, CancelButton1, SaveButton1, OkButton1})
        b->setAutoDefault(false);

    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(RunButton1);
    resultRow->addWidget(Panel1, 1);
    resultRow->addWidget(Panel2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HelpButton1);
    buttons->addStretch();
    buttons->addWidget(SaveButton1);
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ComboBox1);
    layout->addLayout(resultRow);
    layout->addWidget(keypad);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::editTextChanged, this, &TCalculatorDialog1::ComboBox1Change);
    connect(RunButton1, &QPushButton::clicked, this, &TCalculatorDialog1::Calculate);
    connect(SpeedButton19, &QToolButton::clicked, this, [this] {
        ComboBox1->setEditText(QString());
        ComboBox1Change();
    });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] {
        QString text = ComboBox1->currentText();
        text.chop(1);
        ComboBox1->setEditText(text);
        Expression()->setFocus();
        Expression()->setCursorPosition(int(text.size()));
    });
    connect(SBMemoWrite1, &QToolButton::clicked, this, &TCalculatorDialog1::MemoryWrite);
    connect(SBMemoRead1, &QToolButton::clicked, this, [this] { InsertText(m_memory); });
    connect(SBMemoClear1, &QToolButton::clicked, this, &TCalculatorDialog1::MemoryClear);
    connect(SaveButton1, &QPushButton::clicked, this, &TCalculatorDialog1::SaveButton1Click);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);

    RunButton1->setEnabled(false);
    SaveButton1->setEnabled(false);
    LoadFormulas();
}

QLineEdit* TCalculatorDialog1::Expression() const
{
    return ComboBox1->lineEdit();
}

void TCalculatorDialog1::LoadFormulas()
{
    ComboBox1->clear();
    ComboBox1->addItems(calc::LoadFormulas(m_formulaFile));
}

void TCalculatorDialog1::FormActivate()
{
    MemoryClear();
    Panel1->clear();
    SBMemoWrite1->setEnabled(false);
    ComboBox1->setEditText(QString());
    Expression()->setFocus();
    ComboBox1Change();
    Expression()->deselect();
}

void TCalculatorDialog1::ComboBox1Change()
{
    const bool any = !ComboBox1->currentText().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{RunButton1, SpeedButton19, SpeedButton20, SaveButton1, OkButton1})
        w->setEnabled(any);
}

void TCalculatorDialog1::InsertText(const QString& text)
{
    Expression()->insert(text);
    Expression()->setFocus();
    ComboBox1Change();
}

bool TCalculatorDialog1::Calculate()
{
    const QString expression = ComboBox1->currentText();
    calc::Result r;
    {
        ui::BusyCursor busy;
        if (ComboBox1->findText(expression, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            ComboBox1->addItem(expression);
            ComboBox1->setEditText(expression);
        }
        r = calc::Evaluate(expression);
    }
    if (!r.ok) {
        ui::messageBox(r.errorText.isEmpty() ? QStringLiteral("Неизвестная ошибка!") : r.errorText, windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        Expression()->setFocus();
        if (r.errorPos >= 0)
            Expression()->setSelection(r.errorPos, r.errorLen);
        return false;
    }
    Panel1->setText(r.text);
    SBMemoWrite1->setEnabled(true);
    return true;
}

void TCalculatorDialog1::SaveButton1Click()
{
    if (ui::messageBox(QStringLiteral("Сохранить формулу в файле?"), windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return;
    SaveButton1->setEnabled(false);
    calc::SaveFormula(m_formulaFile, ComboBox1->currentText());
}

void TCalculatorDialog1::MemoryWrite()
{
    if (Panel1->text().isEmpty())
        return;
    m_memory = Panel1->text();
    Panel2->setText(QStringLiteral("M"));
    Panel2->setToolTip(m_memory);
    SBMemoClear1->setEnabled(true);
    SBMemoRead1->setEnabled(true);
}

void TCalculatorDialog1::MemoryClear()
{
    m_memory.clear();
    Panel2->clear();
    Panel2->setToolTip(QString());
    SBMemoClear1->setEnabled(false);
    SBMemoRead1->setEnabled(false);
}

void TCalculatorDialog1::done(int result)
{
    // Accepting evaluates first and stays open on an error.
    if (result == QDialog::Accepted && !Calculate())
        return;
    QDialog::done(result);
}

bool TCalculatorDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Expression() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Calculate();
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
            !isExpressionChar(text[0])) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCalculatorDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F5:
        accept();
        return;
    case Qt::Key_F1:
        return; // no help viewer
    default:
        QDialog::keyPressEvent(event);
    }
}
