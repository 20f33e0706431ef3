#pragma once
// Scripted stand-ins of the UI services for tests: they record every box,
// progress run and cursor change, answer boxes from a queue of expectations
// and report a box nobody expected through onUnexpected. Qt Core only.

#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace ui {

class ScriptedMessages final : public MessageService {
public:
    struct Expectation {
        QString textContains;               // the box's text must contain this (empty: any text)
        MsgResult answer = MsgResult::None; // None: the box's default button
    };

    // Queues the next expected box.
    void expect(const QString& textContains, MsgResult answer = MsgResult::None);

    MsgResult show(const MessageRequest& request) override;

    const QList<MessageRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    // Expectations not yet met.
    int pending() const { return static_cast<int>(m_queue.size()); }
    const QStringList& unexpected() const { return m_unexpected; }

    // Called with a description of every box that no expectation matched.
    std::function<void(const QString&)> onUnexpected;

private:
    std::deque<Expectation> m_queue;
    QList<MessageRequest> m_shown;
    QStringList m_unexpected;
};

// Answers input boxes from a queue: each answer is the typed text, or
// nullopt for Cancel; a box with no answer left is cancelled and counted.
class ScriptedInputs final : public InputService {
public:
    void expect(std::optional<QString> answer) { m_answers.push_back(std::move(answer)); }
    bool inputBox(const QString& caption, const QString& prompt, QString& value) override;
    const QStringList& asked() const { return m_asked; } // "caption|prompt"
    int pending() const { return static_cast<int>(m_answers.size()); }
    int unexpected() const { return m_unexpected; }

private:
    std::deque<std::optional<QString>> m_answers;
    QStringList m_asked;
    int m_unexpected = 0;
};

// Records progress runs; can cancel a run once it has reached a value.
class ScriptedProgress final : public ProgressService {
public:
    struct Run {
        QString caption;
        QStringList texts;
        qint64 lastValue = 0;
        qint64 total = 0;
        bool finished = false;
    };

    std::unique_ptr<Feedback> begin(const QString& caption, bool cancellable = true) override;

    // The next run (or the one after `laterRuns` more runs) is cancelled
    // when its value reaches atValue.
    void cancelNextAt(qint64 atValue, int laterRuns = 0)
    {
        m_cancelAt = atValue;
        m_cancelAfterRuns = laterRuns;
    }
    const QList<Run>& runs() const { return m_runs; }

private:
    friend class ScriptedFeedback;
    QList<Run> m_runs;
    qint64 m_cancelAt = -1;
    int m_cancelAfterRuns = 0;
};

class ScriptedCursor final : public CursorService {
public:
    void setBusy() override
    {
        ++m_level;
        ++m_busyCount;
    }
    void restore() override
    {
        if (m_level > 0)
            --m_level;
    }
    void reset() override { m_level = 0; }
    int level() const { return m_level; }
    int busyCount() const { return m_busyCount; }

private:
    int m_level = 0;
    int m_busyCount = 0;
};

} // namespace ui
