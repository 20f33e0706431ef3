#pragma once
// A user locale whose decimal separator is a comma, built on the spot with
// localedef (libc-bin) from a minimal definition, active for the object's lifetime.

#include "support/TestUi.h"

#include <QProcess>

#include <clocale>
#include <cstdlib>
#include <string>

namespace testing_support {

class ScopedCommaLocale {
public:
    ScopedCommaLocale()
    {
        QByteArray charmap = "<code_set_name> KALMORA_ASCII\n<mb_cur_max> 1\n<mb_cur_min> 1\nCHARMAP\n";
        for (int c = 0; c < 128; ++c)
            charmap += QString::asprintf("<U%04X> \\x%02x\n", c, c).toLatin1();
        charmap += "END CHARMAP\n";
        const QByteArray numeric =
            "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
        writeFile(m_dir.file("comma.cm"), charmap);
        writeFile(m_dir.file("comma.def"), numeric);
        writeFile(m_dir.file("out/.keep"), "");
        QProcess::execute("localedef", {"-c", "-i", m_dir.file("comma.def"), "-f", m_dir.file("comma.cm"),
                                        m_dir.file("out/kalmora_COMMA")});
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        setenv("LOCPATH", m_dir.file("out").toLocal8Bit().constData(), 1);
        m_active = std::setlocale(LC_NUMERIC, "kalmora_COMMA") != nullptr;
    }
    ~ScopedCommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        unsetenv("LOCPATH");
    }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // False when localedef is missing or failed.
    bool active() const { return m_active; }

private:
    TempDir m_dir;
    std::string m_previous;
    bool m_active = false;
};

} // namespace testing_support
