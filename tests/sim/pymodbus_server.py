"""An independent Modbus server, built on Debian's pymodbus, answering as a
QEL cabinet does, to check our driver against a codec we did not write.

Usage: pymodbus_server.py (--tcp HOST:PORT | --rtu DEVICE) [--slaves 1,2,3]

Prints "READY tcp HOST:PORT" or "READY rtu DEVICE" once it serves.
Registers 2000..4451 hold (slave * 1000 + register - 2000) & 0xFFFF;
logbook file records: register k of the logbook is (k * 7 + slave) & 0xFFFF,
the logbook being 250 registers long (registers 8000..8001 say so).
"""
import argparse
import asyncio
import struct
import sys

from pymodbus.datastore import ModbusServerContext, ModbusSlaveContext
from pymodbus.datastore import ModbusSequentialDataBlock
from pymodbus.file_message import ReadFileRecordRequest, ReadFileRecordResponse
from pymodbus.framer.rtu_framer import ModbusRtuFramer
from pymodbus.mei_message import ReadDeviceInformationRequest
from pymodbus.mei_message import ReadDeviceInformationResponse
from pymodbus.pdu import ModbusExceptions
from pymodbus.server.async_io import ModbusSerialServer, ModbusTcpServer

LOG_LENGTH = 250
OBJECTS = {0: b"Veltrane Electric", 1: b"QEL", 2: b"V1.04", 3: b"www.veltrane.fr",
           4: b"KAVRO", 5: b"QEL-3U", 6: b"Regulateur EP"}


class CabinetFileResponse(ReadFileRecordResponse):
    """pymodbus 3.0 writes the sub-response header as (type, length):
    the protocol puts the byte length first, then the reference type."""

    def encode(self):
        body = b""
        for record in self.records:
            body += struct.pack(">BB", len(record.record_data) + 1, 0x06)
            body += record.record_data
        return struct.pack("B", len(body)) + body


class CabinetFileRequest(ReadFileRecordRequest):
    """Serves the logbook (pymodbus itself answers with no record)."""

    def execute(self, context):
        slave = context.slave_id
        records = []
        for record in self.records:
            first = record.file_number * 120 + record.record_number
            if record.record_number + record.record_length > 120 or \
                    first + record.record_length > LOG_LENGTH:
                return self.doException(ModbusExceptions.IllegalAddress)
            data = b"".join(struct.pack(">H", ((first + i) * 7 + slave) & 0xFFFF)
                            for i in range(record.record_length))
            record.record_data = data
            records.append(record)
        return CabinetFileResponse(records)


class CabinetIdRequest(ReadDeviceInformationRequest):
    """The cabinet gives all its objects for read code 1 (pymodbus gives
    only objects 0..2, as the standard says)."""

    def execute(self, context):
        info = {k: v for k, v in OBJECTS.items() if k >= self.object_id}
        return ReadDeviceInformationResponse(self.read_code, info)


def make_context(slaves):
    stores = {}
    for slave in slaves:
        regs = [0] * 9000
        for r in range(2000, 4452):
            regs[r] = (slave * 1000 + r - 2000) & 0xFFFF
        regs[8000] = LOG_LENGTH >> 16
        regs[8001] = LOG_LENGTH & 0xFFFF
        store = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, regs), zero_mode=True)
        store.slave_id = slave
        stores[slave] = store
    return ModbusServerContext(slaves=stores, single=False)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tcp")
    parser.add_argument("--rtu")
    parser.add_argument("--slaves", default="1")
    args = parser.parse_args()
    slaves = [int(s) for s in args.slaves.split(",")]
    context = make_context(slaves)
    if args.tcp:
        host, port = args.tcp.rsplit(":", 1)
        server = ModbusTcpServer(context, address=(host, int(port)), allow_reuse_address=True,
                                 ignore_missing_slaves=True)
    else:
        server = ModbusSerialServer(context, framer=ModbusRtuFramer, port=args.rtu,
                                    baudrate=19200, ignore_missing_slaves=True)
    server.decoder.register(CabinetFileRequest)
    server.decoder.register(CabinetIdRequest)
    if args.tcp:
        task = asyncio.create_task(server.serve_forever())
        await server.serving
        port = server.server.sockets[0].getsockname()[1]
        print(f"READY tcp {host}:{port}", flush=True)
    else:
        await server.start()
        print(f"READY rtu {args.rtu}", flush=True)
        task = asyncio.create_task(server.serve_forever())
    await task


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
