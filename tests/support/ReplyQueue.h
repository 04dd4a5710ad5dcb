#pragma once

#include <deque>
#include <utility>

// The canned replies of a test server: taken in the order they were queued, then the default reply for
// every later request. Not locked: a server takes a reply under the same lock with which it records the
// request that the reply answers, so that the two stay paired when requests arrive at once.
//
//   ReplyQueue<Reply> replies(defaultReply);
//   replies.queue(first);
//   replies.next();  // first
//   replies.next();  // defaultReply, and so on for every later request
template <typename Reply> class ReplyQueue {
public:
    explicit ReplyQueue(Reply defaultReply = {})
        : defaultReply(std::move(defaultReply))
    {
    }

    // Answers a request after every reply queued before it.
    void queue(Reply reply) { queued.push_back(std::move(reply)); }
    // Answers each request that finds the queue empty, from now on.
    void setDefault(Reply reply) { defaultReply = std::move(reply); }
    // The first queued reply, taken off the queue; with none queued, a copy of the default.
    Reply next()
    {
        if (queued.empty()) {
            return defaultReply;
        }
        Reply reply = std::move(queued.front());
        queued.pop_front();
        return reply;
    }

private:
    std::deque<Reply> queued;
    Reply defaultReply;
};
