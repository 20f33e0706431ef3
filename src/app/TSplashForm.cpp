/*
 * Builds the splash in its constructor from three nested labels with fixed pixel geometry: a
 * sunken panel, a picture painted in code, and the version line over the picture.
 */
#include "app/TSplashForm.h"

#include "platform/ui/MessageService.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPixmap splashPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 128, 128));
    g.setColorAt(1, QColor(0, 64, 64));
    p.fillRect(pixmap.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(13);
    p.setFont(f);
    p.drawText(pixmap.rect().adjusted(0, 10, 0, -30), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Kalmora"));
    f.setBold(false);
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(pixmap.rect().adjusted(0, 38, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Загрузка..."));
    return pixmap;
}

} // namespace

TSplashForm::TSplashForm(const QString& title, const QString& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    ui::setApplicationTitle(title);
    setFixedSize(145, 98);

    Panel1 = new QLabel(QStringLiteral("Загрузка..."), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(rect());
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setStyleSheet(QStringLiteral("background: teal; color: white;"));

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The inset equals the panel's line width, so the frame stays visible: 145 by 98 leaves 141 by
    // 94 for the picture, which covers the panel's own text.
    Image1->setGeometry(Panel1->rect().adjusted(2, 2, -2, -2));
    Image1->setPixmap(splashPicture(Image1->size()));

    VersionLabel1 = new QLabel(Image1);
    VersionLabel1->setObjectName(QStringLiteral("VersionLabel1"));
    VersionLabel1->setAttribute(Qt::WA_TranslucentBackground);
    VersionLabel1->setStyleSheet(QStringLiteral("color: white;"));
    VersionLabel1->setAlignment(Qt::AlignCenter);
    // With a picture 94 high the label starts at 74 and ends at 92, below the loading text drawn
    // from 38.
    VersionLabel1->setGeometry(0, Image1->height() - 20, Image1->width(), 18);
    VersionLabel1->setText(QStringLiteral("Версия: ") + version.trimmed());

    // Without a screen the window keeps its default position. On a 1920 by 1080 screen at the
    // origin the centres are (959, 539) and (72, 48), so the window moves to (887, 491).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
