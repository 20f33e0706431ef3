#pragma once
// Switches LC_NUMERIC to a locale whose decimal point is "," for the lifetime
// of the object, building ru_RU.UTF-8 with localedef into a temporary folder
// when the machine has no such locale installed.

#include "support/TestUi.h"

#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>
#include <string>

class CommaLocale {
public:
    CommaLocale()
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = old ? old : "C";
        if (tryLocales())
            return;
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            return;
        QProcess p;
        p.start(localedef, {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                            m_dir.file(QStringLiteral("ru_RU.UTF-8"))});
        if (!p.waitForFinished(60000))
            return;
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        m_setPath = true;
        tryLocales();
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_setPath)
            qunsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // True when the decimal point of the C library is now ",".
    bool active() const { return m_active; }

private:
    bool tryLocales()
    {
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
                m_active = true;
                return true;
            }
        }
        return false;
    }

    std::string m_saved;
    testing_support::TempDir m_dir;
    bool m_setPath = false;
    bool m_active = false;
};
