// kalmora-viewhtml: the viewer of the normative documentation, started by
// "Справка" > "Нормативная документация" in the program folder. It shows the
// documents of NormDoc/ beside itself, starting from their index; an argument
// names a document of that folder to open first.

#include "references/viewhtml/TViewHtml.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("ViewHtmlWindow"));
    window.setWindowTitle(QStringLiteral("Нормативная документация"));
    auto* browser = new TViewHtmlBrowser(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("NormDoc")));
    auto* index = new QPushButton(QStringLiteral("Оглавление"));
    index->setObjectName(QStringLiteral("IndexButton"));
    QObject::connect(index, &QPushButton::clicked, browser, &TViewHtmlBrowser::ShowIndex);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(index);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(buttons);
    layout->addWidget(browser);
    browser->ShowIndex();
    if (const QString first = app.arguments().value(1); !first.isEmpty())
        browser->Open(first);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
