#pragma once
// Feedback of long work: progress, a status text, messages and cancel.
// Long operations take a Feedback by reference; the caller owns it and it is
// never null (SilentFeedback serves batch runs and tests). The operation
// checks isCanceled() per record or chunk and reports "cancelled" apart from
// success and failure. Qt Core only.

#include <QString>

#include <atomic>
#include <memory>

namespace ui {

class Feedback {
public:
    virtual ~Feedback() = default;

    // The total number of steps (0: unknown) and the steps done so far.
    // Implementations throttle repainting; calling setValue per record is fine.
    virtual void setRange(qint64 total) { m_total = total; }
    virtual void setValue(qint64 done) { m_done = done; }
    void step(qint64 n = 1) { setValue(m_done + n); }
    // The text shown above the bar.
    virtual void setText(const QString& text) { m_text = text; }
    // A message for the log or protocol of the operation.
    virtual void message(const QString& text) { (void)text; }

    bool isCanceled() const { return m_canceled.load(std::memory_order_relaxed); }
    virtual void cancel() { m_canceled.store(true, std::memory_order_relaxed); }
    // A reused feedback starts every run uncancelled.
    virtual void reset()
    {
        m_canceled.store(false, std::memory_order_relaxed);
        m_done = 0;
        m_total = 0;
    }

    qint64 total() const { return m_total; }
    qint64 value() const { return m_done; }
    QString text() const { return m_text; }

protected:
    qint64 m_total = 0;
    qint64 m_done = 0;
    QString m_text;
    std::atomic<bool> m_canceled{false};
};

class SilentFeedback final : public Feedback {};

// A walk of `count` steps that moves its progress run and asks it for a
// cancel only at each new whole percentage (about a hundred times a walk, not
// at every record), or at each new of `parts` parts of it for a walk whose
// steps are slow.
class PercentPoll {
public:
    PercentPoll(Feedback& progress, qint64 count, qint64 parts = 100)
        : m_progress(progress), m_count(count), m_parts(parts)
    {
    }
    // Before step i: false when the user cancelled.
    bool Continue(qint64 i)
    {
        const qint64 percent = m_count > 0 ? i * m_parts / m_count : 0;
        if (percent <= m_shown)
            return true;
        m_shown = percent;
        if (m_progress.isCanceled())
            return false;
        m_progress.setValue(i);
        return true;
    }

private:
    Feedback& m_progress;
    qint64 m_count;
    qint64 m_parts;
    qint64 m_shown = 0;
};

// Opens progress windows. The application installs the Qt window; tests and
// batch runs use silent feedback.
class ProgressService {
public:
    virtual ~ProgressService() = default;
    // A window with a caption (and a Cancel button when cancellable) shown
    // until the returned object is destroyed.
    virtual std::unique_ptr<Feedback> begin(const QString& caption, bool cancellable = true) = 0;
};

ProgressService& progress();
void installProgress(ProgressService* service);

// The busy (hourglass) cursor. Nested set/restore pairs are counted.
class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void setBusy() = 0;
    virtual void restore() = 0;
    // Drops every busy level, as before a failure box.
    virtual void reset() = 0;
};

CursorService& cursor();
void installCursor(CursorService* service);

// Busy cursor for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor() { cursor().setBusy(); }
    ~BusyCursor() { cursor().restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace ui
