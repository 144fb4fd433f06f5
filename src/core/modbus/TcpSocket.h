#pragma once
// A connected TCP socket (client side, or one accepted by a server).
#include <string>

#include "modbus/Transport.h"

namespace qel::modbus {

class TcpSocket : public Transport {
public:
  TcpSocket() = default;
  explicit TcpSocket(int fd) : fd_(fd) {}
  ~TcpSocket() override { Close(); }
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Connects to an IPv4 address within `timeoutMs`; French message on failure.
  bool Connect(const std::string& host, int port, int timeoutMs, std::string* errorUtf8);
  int fd() const { return fd_; }

  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  bool Write(const uint8_t* data, size_t size) override;
  int Read(uint8_t* buffer, size_t size, int timeoutMs) override;
  void DiscardInput() override;

private:
  int fd_ = -1;
};

} // namespace qel::modbus
