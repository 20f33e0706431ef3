/*
 * Records what the program asks of the UI and answers from queues filled beforehand. A message box
 * is compared with the front expectation only, and input boxes take their answers in order. For
 * progress, begin() adds a Run and returns a Feedback that writes into it, so the ScriptedProgress
 * must outlive that Feedback.
 */
#include "platform/ui/Scripted.h"

#include <utility>

namespace ui {

void ScriptedMessages::expect(const QString& textContains, MsgResult answer)
{
    m_queue.push_back({textContains, answer});
}

MsgResult ScriptedMessages::show(const MessageRequest& request)
{
    m_shown.append(request);
    // With "Save" and "Delete" queued, a "Delete" box arriving first is unexpected, and "Save"
    // stays at the front.
    if (!m_queue.empty() && request.text.contains(m_queue.front().textContains)) {
        // Copied, because pop_front destroys the queued element.
        const Expectation e = m_queue.front();
        m_queue.pop_front();
        return e.answer == MsgResult::None ? defaultAnswer(request) : e.answer;
    }
    const QString d = describe(request);
    m_unexpected.append(d);
    if (onUnexpected)
        onUnexpected(d);
    // The safest answer: Cancel or No where the box has one.
    const QList<MsgResult> b = buttonsOf(request.buttons);
    // So YesNoCancel answers Cancel, YesNo answers No, and AbortRetryIgnore falls through to
    // Abort.
    if (b.contains(MsgResult::Cancel))
        return MsgResult::Cancel;
    if (b.contains(MsgResult::No))
        return MsgResult::No;
    return b.front();
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const MessageRequest& r : m_shown)
        out.append(r.text);
    return out;
}

class ScriptedFeedback final : public Feedback {
public:
    ScriptedFeedback(ScriptedProgress& owner, int index, qint64 cancelAt)
        : m_owner(owner), m_index(index), m_cancelAt(cancelAt)
    {
    }
    // A run counts as finished when its Feedback is destroyed.
    ~ScriptedFeedback() override { run().finished = true; }

    void setRange(qint64 total) override
    {
        Feedback::setRange(total);
        run().total = total;
    }
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        run().lastValue = done;
        // At or past the mark, since values may skip it: with 50 set, 48 then 52 cancels at 52. A
        // negative mark never cancels.
        if (m_cancelAt >= 0 && done >= m_cancelAt)
            cancel();
    }
    void setText(const QString& text) override
    {
        Feedback::setText(text);
        run().texts.append(text);
    }

private:
    // Looked up by index each time, as appending another run may move the list's elements.
    ScriptedProgress::Run& run() { return m_owner.m_runs[m_index]; }
    ScriptedProgress& m_owner;
    int m_index;
    qint64 m_cancelAt;
};

std::unique_ptr<Feedback> ScriptedProgress::begin(const QString& caption, bool)
{
    m_runs.append(Run{caption, {}, 0, 0, false});
    qint64 at = -1;
    // After cancelNextAt(50, 2) the first two runs get -1, the third gets 50, and the exchange
    // clears the mark for the fourth.
    if (m_cancelAfterRuns > 0)
        --m_cancelAfterRuns;
    else
        at = std::exchange(m_cancelAt, -1);
    return std::make_unique<ScriptedFeedback>(*this, static_cast<int>(m_runs.size() - 1), at);
}

bool ScriptedInputs::inputBox(const QString& caption, const QString& prompt, QString& value)
{
    m_asked << caption + u'|' + prompt;
    if (m_answers.empty()) {
        ++m_unexpected;
        return false;
    }
    const std::optional<QString> answer = m_answers.front();
    m_answers.pop_front();
    // An empty optional is Cancel; an empty string is an accepted, empty text.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

} // namespace ui
