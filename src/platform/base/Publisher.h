#pragma once
// Notices handed to subscribers: in subscription order (a subscriber may ask
// to come first), on the thread that publishes. A subscriber that throws is
// logged and the others still run; one that unsubscribes during a delivery,
// or is unsubscribed by another, is not called after that. A subscription
// ends when its Subscription object dies, whichever of it and the publisher
// goes first.

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    ~Subscription() { reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    explicit operator bool() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

namespace publisher_detail {
// Logs a subscriber's failure.
void warn(const char* what);
} // namespace publisher_detail

template <typename Notice> class Publisher {
public:
    using Subscriber = std::function<void(const Notice&)>;
    enum class Place { Last, First };

    Publisher() = default;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    [[nodiscard]] Subscription subscribe(Subscriber subscriber, Place place = Place::Last)
    {
        const quint64 id = ++m_state->next;
        Entry e{id, std::make_shared<Subscriber>(std::move(subscriber))};
        auto& entries = m_state->entries;
        entries.insert(place == Place::First ? entries.begin() : entries.end(), std::move(e));
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (const auto state = weak.lock())
                std::erase_if(state->entries, [id](const Entry& x) { return x.id == id; });
        });
    }

    bool empty() const { return m_state->entries.empty(); }

    void publish(const Notice& notice) const
    {
        const std::shared_ptr<State> state = m_state;
        std::vector<quint64> ids;
        ids.reserve(state->entries.size());
        for (const Entry& e : state->entries)
            ids.push_back(e.id);
        for (const quint64 id : ids) {
            std::shared_ptr<Subscriber> s;
            for (const Entry& e : state->entries)
                if (e.id == id)
                    s = e.subscriber;
            if (!s)
                continue;
            try {
                (*s)(notice);
            } catch (const std::exception& e) {
                publisher_detail::warn(e.what());
            } catch (...) {
                publisher_detail::warn("an exception");
            }
        }
    }

private:
    struct Entry {
        quint64 id;
        std::shared_ptr<Subscriber> subscriber;
    };
    struct State {
        std::vector<Entry> entries;
        quint64 next = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
