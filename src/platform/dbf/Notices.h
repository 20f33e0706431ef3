#pragma once
// What the engine's writes report to the notices (ChangeNotice.h) while a
// span collects. Store keeps the place of its file's change, so a write costs
// a comparison and a range update, not a look-up.
//
// May call: nothing of the engine. Used from one thread, as the whole engine.

#include "platform/dbf/ChangeNotice.h"

#include <QHash>

namespace dbf::detail {

class Notices {
public:
    static Notices& instance() { return s_instance; }

    // True while an outermost span collects for at least one subscriber.
    bool collecting() const { return m_collecting; }
    // The change of a file; slot and epoch are the caller's cache of its place.
    // Requires: collecting().
    FileChange& file(const QString& canonical, int& slot, quint64& epoch)
    {
        if (epoch != m_epoch || slot < 0 || size_t(slot) >= m_files.size())
            slot = lookup(canonical), epoch = m_epoch;
        return m_files[size_t(slot)];
    }
    // A file written whole (path canonical or planned).
    void replaced(const QString& canonical);

    // NoticeScope.
    bool enter(const QString& caption); // false: joined
    void publish();
    void drop();

    Subscription subscribe(ChangeSubscriber subscriber);

private:
    int lookup(const QString& canonical);

    static Notices s_instance;
    int m_depth = 0;
    bool m_collecting = false;
    quint64 m_epoch = 0;
    QString m_caption;
    std::vector<FileChange> m_files;
    QHash<QString, int> m_slots;
    Publisher<ChangeNotice> m_publisher;
};

} // namespace dbf::detail
