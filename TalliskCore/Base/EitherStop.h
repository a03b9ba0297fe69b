#pragma once

#include <memory>
#include <optional>
#include <stop_token>

namespace tallisk {

// A stop request made as soon as either of two is: a call's own token and a wider one (the
// program quitting). Lives for the call it serves; not copyable, not movable.
class EitherStop {
public:
    EitherStop(const std::stop_token& first, const std::stop_token& second)
        : m_first(first, Request{m_source}), m_second(second, Request{m_source})
    {
    }
    EitherStop(const EitherStop&) = delete;
    EitherStop& operator=(const EitherStop&) = delete;

    std::stop_token token() const { return m_source.get_token(); }

private:
    struct Request {
        std::stop_source source;
        void operator()() noexcept { source.request_stop(); }
    };

    // Made before the callbacks, which may run at once when a token is already requested.
    std::stop_source m_source;
    std::stop_callback<Request> m_first;
    std::stop_callback<Request> m_second;
};

// A stop source of a job's own (a stop button, a restart) that `wider` requests too: already
// requested when `wider` is. The link goes with the last copy of the pointer.
inline std::shared_ptr<std::stop_source> followingStop(const std::stop_token& wider)
{
    struct Request {
        std::stop_source source;
        void operator()() noexcept { source.request_stop(); }
    };
    struct Linked {
        std::stop_source source;
        std::optional<std::stop_callback<Request>> link;
    };
    auto linked = std::make_shared<Linked>();
    linked->link.emplace(wider, Request{linked->source});
    return {linked, &linked->source};
}

} // namespace tallisk
