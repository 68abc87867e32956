// The connections under the controller link: a transport carries bytes of
// one accepted connection to the peer; a listener holds the link's ports
// open for as long as it lives. The desktop's sockets implement both; tests
// use fakes.
#pragma once

#include <cstddef>
#include <cstdint>

class LinkTransport {
public:
    // Send's answer when the peer has stopped reading: the bytes waiting for
    // it would pass the connection's bound.
    static constexpr std::int64_t kStalled = -2;

    virtual ~LinkTransport();
    // Hands the bytes over for sending without waiting for the peer; the
    // number of bytes taken, kStalled, or another negative value on an error.
    virtual std::int64_t Send(const std::uint8_t* data, std::size_t size) = 0;
};

class LinkListener {
public:
    virtual ~LinkListener();
};
