#pragma once
// The notices an open base sends while the recorder lives: every commit's
// caption and tables, and the opening, closing and collection switches.

#include "core/OpenBase.h"

#include <QStringList>

#include <vector>

namespace testing_support {

class NoticeRecorder {
public:
    explicit NoticeRecorder(OpenBase& base) : NoticeRecorder(base, captions) {}
    // The captions go to a list of the test's own.
    NoticeRecorder(OpenBase& base, QStringList& into)
        : m_subscription(base.Subscribe([this, &into](const BaseNotice& n) {
              notices.push_back(n);
              if (n.kind == BaseNotice::Kind::Changed)
                  into << n.caption;
          }))
    {
    }

    // The captions of the commits, in order (unless given a list of its own).
    QStringList captions;
    std::vector<BaseNotice> notices;

    void clear()
    {
        captions.clear();
        notices.clear();
    }

private:
    Subscription m_subscription;
};

} // namespace testing_support
