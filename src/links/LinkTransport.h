// The connections under the controller link: a transport carries bytes of
// one accepted connection to the peer; a listener holds the link's ports
// open for as long as it lives. The desktop's sockets implement both; tests
// use fakes.
#pragma once

#include <cstddef>
#include <cstdint>

class LinkTransport {
public:
    virtual ~LinkTransport();
    // Sends the bytes and waits until they are handed over; the number of
    // bytes sent, or a negative value on an error.
    virtual std::int64_t Send(const std::uint8_t* data, std::size_t size) = 0;
};

class LinkListener {
public:
    virtual ~LinkListener();
};
