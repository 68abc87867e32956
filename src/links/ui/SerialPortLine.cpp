/*
 * Runs one serial port as a cycle of reading a line, delivering it and waiting for a re-arm.
 * Create claims the line for an owner, Open connects the port, OnReadyRead feeds the assembler
 * until a line is complete, and Deliver passes it on from the event loop. The flag awaiting_
 * blocks reading between a complete line and Rearm, while generation_ marks queued deliveries that
 * have become outdated. Close ends the connection, and Destroy also gives up the claim.
 */
#include "links/ui/SerialPortLine.h"

#include <QApplication>
#include <QCursor>
#include <QMetaObject>

namespace {

constexpr int kWriteTimeoutMs = 1000;
constexpr qint64 kQueueSize = 4096;
constexpr qint64 kReadChunk = 1000;

}  // namespace

SerialPortLine& SerialPortLine::Instance() {
    static SerialPortLine line;
    return line;
}

bool SerialPortLine::Create(const void* owner) {
    // The one line stays with the view that holds it.
    if (exists_ && owner_ != owner) return false;
    // The same owner may create the line again, which closes the port and forgets the handler, so
    // the handler has to be set anew.
    if (exists_) Destroy();
    settings_ = SerialSettings();
    assembler_ = SerialLineAssembler();
    owner_ = owner;
    exists_ = true;
    return true;
}

// Needs a created line that is not yet connected. On failure the port is closed but the claim
// remains, so the caller must still call Destroy.
bool SerialPortLine::Open(int port) {
    if (!exists_ || connected_) return false;
    settings_.port = port;
    const QString device =
        QString::fromStdString(SerialDeviceName(port, deviceOverride_.toStdString()));
    if (device.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    port_.setPortName(device);
    bool ok = port_.open(QIODevice::ReadWrite);
    if (ok) {
        port_.setReadBufferSize(kQueueSize);
        // Drops bytes left from before the opening, so they cannot become part of the first line.
        port_.clear(QSerialPort::AllDirections);
        ok = Configure();
        if (!ok) port_.close();
    }
    if (ok) {
        connected_ = true;
        awaiting_ = false;
        // Connected only after the setup succeeded, and removed again in Close, so reopening does
        // not lead to two calls per signal.
        QObject::connect(&port_, &QSerialPort::readyRead, this, [this] { OnReadyRead(); });
        port_.setDataTerminalReady(true);
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

bool SerialPortLine::Configure() {
    const std::uint8_t flow = settings_.flowBits;
    QSerialPort::FlowControl control = QSerialPort::NoFlowControl;
    // Hardware flow control wins when both bits are set. RTS is then driven by the port itself,
    // which is why it is not raised by hand below.
    if ((flow & SerialSettings::kRtsCts) != 0) {
        control = QSerialPort::HardwareControl;
    } else if ((flow & SerialSettings::kXonXoff) != 0) {
        control = QSerialPort::SoftwareControl;
    }
    bool ok = port_.setBaudRate(static_cast<qint32>(settings_.baudRate)) && port_.setDataBits(QSerialPort::Data8) &&
              port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
              port_.setFlowControl(control);
    // RTS is raised where the line has it; a port without modem-control
    // lines (a USB adapter, a pseudo-terminal) still carries the data.
    if (ok && control != QSerialPort::HardwareControl) port_.setRequestToSend(true);
    return ok;
}

void SerialPortLine::UseCarriageReturnLines() {
    const std::uint8_t cr = 13;
    assembler_.SetTerminators(&cr, 1);
    assembler_.Clear();
}

// Can block the calling thread for up to a second. True means that the port took the data, not
// that the device received it.
bool SerialPortLine::Write(const std::uint8_t* data, std::size_t size) {
    if (!connected_) return false;
    const qint64 written = port_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    if (written < 0) return false;
    // Waits for the transfer; a slow one is not an error.
    port_.waitForBytesWritten(kWriteTimeoutMs);
    return true;
}

void SerialPortLine::OnReadyRead() {
    if (!connected_ || awaiting_) return;
    char chunk[kReadChunk];
    while (!awaiting_) {
        const qint64 got = port_.read(chunk, kReadChunk);
        if (got <= 0) return;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk);
        bool line = false;
        assembler_.Feed(bytes, static_cast<std::size_t>(got), line);
        if (line) {
            // The rest of this read is dropped by the re-arm's purge.
            awaiting_ = true;
            // If the line is re-armed before the queued call runs, the numbers differ: a delivery
            // made at 4 finds 5 and is dropped.
            const unsigned generation = generation_;
            QMetaObject::invokeMethod(
                this, [this, generation] { Deliver(generation); }, Qt::QueuedConnection);
        }
    }
}

// The handler must see to the re-arm itself; until then awaiting_ stays set and no input is read.
// Without a handler the line re-arms here, or it would stay silent for good.
void SerialPortLine::Deliver(unsigned generation) {
    if (!connected_ || !awaiting_ || generation != generation_) return;
    if (handler_) {
        handler_(assembler_.Data(), assembler_.Length(), assembler_.Overlong());
    } else {
        Rearm();
    }
}

// Also works on a closed line, where it only clears the assembler and outdates pending deliveries.
void SerialPortLine::Rearm() {
    ++generation_;
    assembler_.Clear();
    if (connected_) {
        port_.clear(QSerialPort::Input);
        port_.readAll();
    }
    awaiting_ = false;
}

void SerialPortLine::Close() {
    ++generation_;
    if (!connected_) return;
    // Cleared before the port is touched, so a read or delivery triggered during closing returns
    // at once.
    connected_ = false;
    awaiting_ = false;
    QObject::disconnect(&port_, &QSerialPort::readyRead, this, nullptr);
    // DTR can only be lowered while the port is still open.
    port_.setDataTerminalReady(false);
    port_.clear(QSerialPort::AllDirections);
    port_.close();
}

// Does not check who calls, so only the view holding the line should use it. A device override
// survives and applies to the next opening.
bool SerialPortLine::Destroy() {
    if (!exists_) return false;
    Close();
    assembler_.Clear();
    handler_ = nullptr;
    owner_ = nullptr;
    exists_ = false;
    return true;
}
