#include "mainwindow/openbase/ui/TNBInformationDialog1.h"

#include "core/base/NativePath.h"

#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* panel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TNBInformationDialog1::TNBInformationDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NBInformationDialog1"));
    setWindowTitle(QStringLiteral("Информация о нормативной базе"));
    TipNBPanel1 = panel(this, "TipNBPanel1");
    PathToNBPanel1 = panel(this, "PathToNBPanel1");
    RayonMemo1 = new QPlainTextEdit(this);
    RayonMemo1->setObjectName(QStringLiteral("RayonMemo1"));
    RayonMemo1->setReadOnly(true);
    RayonMemo1->setMaximumHeight(48);
    ZonaPanel1 = panel(this, "ZonaPanel1");
    NameLabel1 = panel(this, "NameLabel1");
    VersionLabel1 = panel(this, "VersionLabel1");
    DateLabel1 = panel(this, "DateLabel1");
    SizeLabel1 = panel(this, "SizeLabel1");
    NbTxtMemo1 = new QPlainTextEdit(this);
    NbTxtMemo1->setObjectName(QStringLiteral("NbTxtMemo1"));
    NbTxtMemo1->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Нормативная база:"), TipNBPanel1);
    form->addRow(QStringLiteral("Путь:"), PathToNBPanel1);
    form->addRow(QStringLiteral("Район:"), RayonMemo1);
    form->addRow(QStringLiteral("Зона:"), ZonaPanel1);
    form->addRow(QStringLiteral("Наименование:"), NameLabel1);
    form->addRow(QStringLiteral("Версия:"), VersionLabel1);
    form->addRow(QStringLiteral("Дата:"), DateLabel1);
    form->addRow(QStringLiteral("Размер:"), SizeLabel1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NbTxtMemo1, 1);
    layout->addWidget(buttons);
    resize(560, 440);
}

void TNBInformationDialog1::SetTipNB(const QString& text)
{
    TipNBPanel1->setText(u' ' + text.mid(12));
}

void TNBInformationDialog1::SetPathNB(const QString& folder)
{
    m_folder = folder;
    PathToNBPanel1->setText(u' ' + NativePath::fromStored(folder).withSlash());
    FormActivate();
}

void TNBInformationDialog1::SetRayonZona(const QString& rayon, const QString& zona)
{
    RayonMemo1->setPlainText(rayon);
    RayonMemo1->moveCursor(QTextCursor::Start);
    ZonaPanel1->setText(u' ' + zona);
}

void TNBInformationDialog1::FormActivate()
{
    const QString folder = StoredPath::withSlash(StoredPath::resolve(m_folder));
    const QString nbIni = folder + QStringLiteral("nb.ini");
    WIniFile ini;
    QString name, version, date;
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Name"), name);
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Version"), version);
    ini.ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Date"), date);
    NameLabel1->setText(name);
    VersionLabel1->setText(version);
    DateLabel1->setText(date);
    QFile txt(StoredPath::resolve(folder + QStringLiteral("nb.txt")));
    NbTxtMemo1->setPlainText(txt.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(txt.read(1 << 20)) : QString());
    const qint64 size = m_folder.isEmpty() ? 0 : WDirFile().GetDirSize(folder, QStringLiteral("*.*"));
    SizeLabel1->setText(QStringLiteral("%1 Мб").arg(double(size) / (1024.0 * 1024.0), 0, 'f', 2));
}
