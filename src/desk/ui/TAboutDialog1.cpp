/*
 * Lays out the about box and opens its links. The constructor creates the version and user labels
 * empty; showEvent fills them from m_version and m_computerName whenever the dialog is shown, so
 * SetVersion has to come before showing. Plain labels become clickable through ClickFilter
 * objects, which call the two click handlers, and these pass the label's text on to ui::openUrl.
 */
#include "desk/ui/TAboutDialog1.h"

#include "platform/ui/Desktop.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The contact details shown in the box.
const char16_t kMaker[] = u"Проект Kalmora";
const char16_t kTown[] = u"Редактор нормативных баз для сметного дела";
const char kWebAddress[] = "https://www.example.org/kalmora";
const char kEmailAddress[] = "kalmora@example.org";

// The cursor and style only make the label look like a link; it reacts to clicks once the caller
// installs a ClickFilter on it.
QLabel* linkLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    return label;
}

// A label that runs a command when clicked.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The command runs on the release of whichever mouse button. Returning true ends the event
        // here, so the label does not get it; other events go on as usual.
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TAboutDialog1::TAboutDialog1(QString computerName, QWidget* owner)
    : QDialog(owner), m_computerName(std::move(computerName))
{
    setObjectName(QStringLiteral("AboutDialog1"));
    setWindowTitle(QStringLiteral("О программе"));

    Panel3 = new QLabel(QStringLiteral("Редактор нормативных баз"), this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont big = Panel3->font();
    // The heading is sized relative to the label's own font, so it follows the desktop's font
    // setting.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Panel3->setFont(big);
    Panel3->setMinimumHeight(48);

    VersionLabel1 = new QLabel(this);
    VersionLabel1->setObjectName(QStringLiteral("VersionLabel1"));
    UserLabel1 = new QLabel(this);
    UserLabel1->setObjectName(QStringLiteral("UserLabel1"));

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* contacts = new QVBoxLayout(group);
    contacts->addWidget(new QLabel(QString::fromUtf16(kMaker), group));
    contacts->addWidget(new QLabel(QString::fromUtf16(kTown), group));
    InternetLabel1 = linkLabel(QStringLiteral("InternetLabel1"), QString::fromLatin1(kWebAddress), group);
    Label12 = linkLabel(QStringLiteral("Label12"), QString::fromLatin1(kWebAddress), group);
    EMailLabel1 = linkLabel(QStringLiteral("EMailLabel1"), QString::fromLatin1(kEmailAddress), group);
    contacts->addWidget(InternetLabel1);
    contacts->addWidget(EMailLabel1);
    contacts->addWidget(Label12);
    // The dialog is the parent of the filters and frees them with itself. Both web labels share
    // one handler, which reads the text of InternetLabel1; that works for Label12 because the two
    // are built from the same constant.
    InternetLabel1->installEventFilter(new ClickFilter(this, [this] { InternetLabel1Click(); }));
    Label12->installEventFilter(new ClickFilter(this, [this] { InternetLabel1Click(); }));
    EMailLabel1->installEventFilter(new ClickFilter(this, [this] { EMailLabel1Click(); }));

    BitBtn1 = new QPushButton(QStringLiteral("Закрыть"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button it is also pressed by Enter.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel3);
    layout->addWidget(VersionLabel1);
    layout->addWidget(UserLabel1);
    layout->addWidget(group);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

void TAboutDialog1::SetVersion(const QString& version)
{
    m_version = version;
}

QString TAboutDialog1::VersionLine(const QString& version)
{
    // The last six characters are read as year, month and day: version "7.2.240315" gives
    // "240315", and the line ends in "15-03-2024г.". The century is fixed at 20. With a shorter
    // version the date parts come out partial or empty, since right and mid clip to the string
    // instead of failing.
    const QString date = version.right(6);
    return QStringLiteral("Версия ") + version + QStringLiteral("  от ") + date.mid(4, 2) + u'-' + date.mid(2, 2) +
           QStringLiteral("-20") + date.left(2) + QStringLiteral("г.");
}

void TAboutDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    VersionLabel1->setText(VersionLine(m_version));
    UserLabel1->setText(QStringLiteral("Пользователь: ") + m_computerName);
}

void TAboutDialog1::EMailLabel1Click()
{
    // The visible text is itself the address, so changing the label's caption changes where the
    // mail goes.
    ui::openUrl(ui::mailtoUrl(EMailLabel1->text()));
}

void TAboutDialog1::InternetLabel1Click()
{
    ui::openUrl(QUrl(InternetLabel1->text()));
}
