// The program's one serial line on a real port. Bytes are read on the
// user-interface thread as the port reports them and gathered into lines;
// a complete line is handed to the owner from the event loop, and no more
// input is read until the owner re-arms the line, which drops whatever
// arrived meanwhile. Port n is /dev/ttyS{n−1} unless a device is named.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "links/SerialLine.h"
#include "links/SerialLineAssembler.h"

class SerialPortLine : public QObject, public SerialLine {
    Q_OBJECT

public:
    // Called with a complete line (terminator included) and whether it was
    // longer than the line buffer.
    using LineHandler = std::function<void(const std::uint8_t* bytes, std::size_t length, bool overlong)>;

    // The line of the whole program.
    static SerialPortLine& Instance();

    // A device to open in place of the one the port number names; empty for none.
    void SetDeviceOverride(const QString& device) { deviceOverride_ = device; }
    // Where complete lines go; set by the owner once the line is open (a
    // destroyed line forgets it). The owner re-arms the line after each one.
    void SetLineHandler(LineHandler handler) { handler_ = std::move(handler); }
    const void* Owner() const { return owner_; }

    bool Exists() const override { return exists_; }
    bool Create(const void* owner) override;
    bool Open(int port) override;
    void UseCarriageReturnLines() override;
    bool Write(const std::uint8_t* data, std::size_t size) override;
    bool Destroy() override;
    void Rearm() override;

private:
    SerialPortLine() = default;
    bool Configure();
    void Close();
    void OnReadyRead();
    void Deliver(unsigned generation);

    QSerialPort port_;
    QString deviceOverride_;
    SerialSettings settings_;
    SerialLineAssembler assembler_;
    LineHandler handler_;
    const void* owner_ = nullptr;
    bool exists_ = false;
    bool connected_ = false;
    // A line waits for the owner; nothing is read until it is re-armed.
    bool awaiting_ = false;
    // Raised by every re-arm and close, so a stale delivery is dropped.
    unsigned generation_ = 0;
};
