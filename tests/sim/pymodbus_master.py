"""An independent Modbus master, built on Debian's pymodbus, to check our
simulator against a codec we did not write. Sends the four requests the
program uses to one slave and prints what it got, one line per result:

  ID <id>=<value>;...            read device identification (code 1, object 0)
  HR <start> <count>: v v ...    read holding registers
  WR <start> <count>: OK         write multiple registers
  FR <file> <record> <length>: v v ...   read file record
  EX <function> <code>           an exception answer to the write to register 9000

Usage: pymodbus_master.py (--tcp HOST:PORT | --rtu DEVICE) --slave N
"""
import argparse
import struct
import sys

from pymodbus.client import ModbusSerialClient, ModbusTcpClient
from pymodbus.file_message import FileRecord, ReadFileRecordRequest
from pymodbus.mei_message import ReadDeviceInformationRequest


def check(result, what):
    if result is None or result.isError():
        print(f"ERROR {what}: {result}", flush=True)
        sys.exit(1)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp")
    parser.add_argument("--rtu")
    parser.add_argument("--slave", type=int, default=1)
    args = parser.parse_args()
    if args.tcp:
        host, port = args.tcp.rsplit(":", 1)
        client = ModbusTcpClient(host, port=int(port), timeout=5, retries=1)
    else:
        # No parity: the tests' line is a pseudo-terminal, where parity means
        # nothing and setting it twice (pyserial does) is refused.
        client = ModbusSerialClient(port=args.rtu, method="rtu", baudrate=19200, parity="N",
                                    timeout=3, retries=1)
    client.connect()
    unit = args.slave

    ident = check(client.execute(ReadDeviceInformationRequest(1, 0, unit=unit)), "ID")
    print("ID " + ";".join(f"{k}={v.decode('latin-1')}"
                           for k, v in sorted(ident.information.items())), flush=True)

    values = [(i * 257 + unit) & 0xFFFF for i in range(120)]
    check(client.write_registers(2000, values, slave=unit), "WR")
    print("WR 2000 120: OK", flush=True)
    regs = check(client.read_holding_registers(2000, 120, slave=unit), "HR").registers
    print("HR 2000 120: " + " ".join(str(v) for v in regs), flush=True)
    regs = check(client.read_holding_registers(100, 26, slave=unit), "HR").registers
    print("HR 100 26: " + " ".join(str(v) for v in regs), flush=True)

    for file_number, length in ((0, 120), (1, 1)):
        request = ReadFileRecordRequest(
            [FileRecord(file_number=file_number, record_number=0, record_length=length)],
            unit=unit)
        result = check(client.execute(request), "FR")
        data = result.records[0].record_data
        words = struct.unpack(f">{len(data) // 2}H", data)
        print(f"FR {file_number} 0 {length}: " + " ".join(str(v) for v in words), flush=True)

    result = client.write_registers(9000, [1], slave=unit)
    print(f"EX {result.function_code} {result.exception_code}", flush=True)
    client.close()


if __name__ == "__main__":
    main()
