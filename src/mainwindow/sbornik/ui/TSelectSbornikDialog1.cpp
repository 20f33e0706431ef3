#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"

#include "core/WResurs.h"
#include "ground/TForm1.h"
#include "mainwindow/kniga/WLatToRus.h"
#include "mainwindow/kniga/ui/WKnigaView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TSelectSbornikDialog1* SelectSbornikDialog1 = nullptr;

TSelectSbornikDialog1::TSelectSbornikDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    connect(this, &QObject::destroyed, [this] {
        if (SelectSbornikDialog1 == this)
            SelectSbornikDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectSbornikDialog1"));
    setWindowTitle(QStringLiteral("Выбор сборника"));

    KnigaTreeView1 = new QTreeView(this);
    KnigaTreeView1->setObjectName(QStringLiteral("KnigaTreeView1"));
    BindKnigaTree(*KnigaTreeView1, Kniga);
    Label1 = new QLabel(QStringLiteral("&Шифр (F3):"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    ViewTableCheckBox1 = new QCheckBox(QStringLiteral("Показывать таблицу для выбранного сборника"), this);
    ViewTableCheckBox1->setObjectName(QStringLiteral("ViewTableCheckBox1"));
    for (auto [member, name, text] : {std::tuple{&PrevButton1, "PrevButton1", u"Назад"},
                                      {&NextButton1, "NextButton1", u"Далее"},
                                      {&CancelButton1, "CancelButton1", u"Отменить"}}) {
        *member = new QPushButton(QString::fromUtf16(text), this);
        (*member)->setObjectName(QLatin1StringView(name));
        (*member)->setAutoDefault(false);
    }

    auto* code = new QHBoxLayout;
    code->addWidget(Label1);
    code->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ViewTableCheckBox1);
    buttons->addStretch();
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(KnigaTreeView1, 1);
    layout->addLayout(code);
    layout->addLayout(buttons);
    setMinimumSize(550, 400);
    resize(740, 570);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::NextButton1Click);
    connect(PrevButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::PrevButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::CancelButton1Click);
    connect(ViewTableCheckBox1, &QCheckBox::clicked, this, &TSelectSbornikDialog1::ViewTableCheckBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TSelectSbornikDialog1::FindByKod);
    connect(Kniga.SelectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateNextButton(); });
    connect(KnigaTreeView1, &QTreeView::doubleClicked, this, [this] { acceptIfLeaf(false); });
    Edit1->installEventFilter(this);
    KnigaTreeView1->installEventFilter(this);
    // The contents table the book read tables from is let go when a run ends.
    connect(this, &QDialog::finished, this, [this] { Kniga.CloseTables(); });
    UpdateNextButton();
}

bool TSelectSbornikDialog1::fillKniga()
{
    if (!m_form.CommonDll)
        return false;
    WKniga::Options options;
    options.ExpandGroups = true;
    options.ShowTables = ViewTableCheckBox1->isChecked();
    Kniga.Init(*m_form.CommonDll, m_form.Install.TipNB, m_form.Install.PathNB, options);
    KnigaTreeView1->setUpdatesEnabled(false);
    Kniga.Fill();
    KnigaTreeView1->setUpdatesEnabled(true);
    return true;
}

void TSelectSbornikDialog1::FormActivate()
{
    ChoiceResult = 0;
    if (m_lastBaseFolder != m_form.Install.PathNB || Kniga.Model()->rowCount() == 0) {
        Kniga.SetLevelStyle(0, true, 0xFF0000, 0);
        Kniga.SetLevelStyle(1, true, 0x008000, 1);
        Kniga.SetLevelStyle(2, true, 0x800080, 2);
        if (fillKniga())
            m_lastBaseFolder = m_form.Install.PathNB;
    } else {
        Kniga.CollapseSborniki();
    }
    const QModelIndex first = Kniga.Model()->index(0, 0);
    if (first.isValid())
        Kniga.SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    if (!m_form.CurSbornik.KodCopy.isEmpty())
        Kniga.GotoKod(m_form.CurSbornik.KodCopy);
    UpdateNextButton();
}

bool TSelectSbornikDialog1::sbornikOrTableSelected() const
{
    return Kniga.IsSelectedSbornik() || Kniga.IsSelectedTable();
}

void TSelectSbornikDialog1::UpdateNextButton()
{
    NextButton1->setEnabled(sbornikOrTableSelected());
}

void TSelectSbornikDialog1::SetSbornikFromKniga()
{
    TForm1::tSbornik& s = m_form.CurSbornik;
    QString caption;
    const QString kod = Kniga.GetSelected(s.TIP, s.SBOR, s.TABL, caption);
    s.KodSbornika = kod;
    s.KodCopy = kod;
    s.KodPrefix = kod + u'-';
    s.Naim = Kniga.GetSelectedNaim();
}

void TSelectSbornikDialog1::NextButton1Click()
{
    if (!sbornikOrTableSelected())
        return;
    ChoiceResult = 1;
    SetSbornikFromKniga();
    done(QDialog::Accepted);
}

void TSelectSbornikDialog1::PrevButton1Click()
{
    ChoiceResult = 0;
    done(QDialog::Rejected);
}

void TSelectSbornikDialog1::CancelButton1Click()
{
    ChoiceResult = -1;
    done(QDialog::Rejected);
}

void TSelectSbornikDialog1::ViewTableCheckBox1Click()
{
    QByteArray tip, sbor, tabl;
    QString caption;
    const QString kod = Kniga.GetSelected(tip, sbor, tabl, caption).trimmed();
    if (!fillKniga())
        return;
    if (!kod.isEmpty())
        Kniga.GotoKod(kod);
    KnigaTreeView1->setFocus();
    UpdateNextButton();
}

void TSelectSbornikDialog1::FindByKod(const QString& text)
{
    const QString code = text.trimmed();
    if (!code.isEmpty())
        Kniga.GotoKod(code);
}

void TSelectSbornikDialog1::acceptIfLeaf(bool materialToo)
{
    if (Kniga.IsSelectedTable()) {
        NextButton1Click();
        return;
    }
    if (!Kniga.IsSelectedSbornik())
        return;
    const bool leaf = !ViewTableCheckBox1->isChecked() || !Kniga.Model()->hasChildren(Kniga.Selected());
    if (leaf || (materialToo && WResurs::IsMaterial(Kniga.GetSelectedKod())))
        NextButton1Click();
}

void TSelectSbornikDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        PrevButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSelectSbornikDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NextButton1Click();
            return true;
        }
        // Letters typed in the Latin layout arrive as the Cyrillic letters of their keys.
        if (key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar typed = key->text().at(0);
            const QChar wanted = WLatToRus::ToRus(typed.toUpper());
            if (wanted != typed) {
                Edit1->insert(QString(wanted));
                return true;
            }
        }
    }
    if (watched == KnigaTreeView1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            acceptIfLeaf(true);
    }
    return QDialog::eventFilter(watched, event);
}
