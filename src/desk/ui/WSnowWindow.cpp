#include "desk/ui/WSnowWindow.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* x11Connection()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

WSnowWindow::WSnowWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("SnowWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool WSnowWindow::GrabScreen(QSize& size)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !x11Connection())
        return false;
    const QImage shot = screen->grabWindow(0).toImage();
    if (!m_frame.SetSnapshot(shot))
        return false;
    m_screen = screen->geometry();
    size = shot.size();
    return true;
}

bool WSnowWindow::LoadPicture(const QString& file, quint32 color, QSize& size)
{
    if (!m_frame.SetPicture(QImage(file), color))
        return false;
    size = m_frame.PictureSize();
    return true;
}

void WSnowWindow::ShowFrame(const QPoint* particles, int count)
{
    m_frame.Compose(particles, count);
    if (isHidden()) {
        setGeometry(m_screen);
        show();
    }
    repaint();
}

void WSnowWindow::Close()
{
    hide();
    m_frame.Clear();
}

void WSnowWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QRect(QPoint(0, 0), size()), m_frame.Frame());
}

SnowInput ReadDesktopInput()
{
    SnowInput input;
    xcb_connection_t* c = x11Connection();
    if (!c) {
        input.cursor = QCursor::pos();
        input.anyDown = QGuiApplication::mouseButtons() != Qt::NoButton ||
                        QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier;
        return input;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_query_pointer_cookie_t pointerCookie = xcb_query_pointer(c, root);
    const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(c);
    if (xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, pointerCookie, nullptr)) {
        input.cursor = QPoint(p->root_x, p->root_y);
        constexpr uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                     XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
        input.anyDown = (p->mask & buttons) != 0;
        std::free(p);
    }
    if (xcb_query_keymap_reply_t* k = xcb_query_keymap_reply(c, keymapCookie, nullptr)) {
        for (const uint8_t byte : k->keys)
            input.anyDown = input.anyDown || byte != 0;
        std::free(k);
    }
    return input;
}

std::shared_ptr<WSnow> CreateSnow(const TForm1& form)
{
    auto* window = new WSnowWindow;
    auto* snow =
        new WSnow(WSnow::SystemServices(&ReadDesktopInput), *window,
                  PartOf<MainWindowState>(form).ProgramFolder + QStringLiteral("Kalmora/Image/Background/Back/"));
    return std::shared_ptr<WSnow>(snow, [window](WSnow* s) {
        delete s;
        delete window;
    });
}
