#!/usr/bin/env python3
"""Resident memory of a cabinet simulator once every cabinet's logbook has
been asked for: reads the logbook length (registers 8000..8001) and the
first file record of each slave over Modbus TCP, then prints VmRSS (KiB).
Usage: sim_rss.py PID PORT FIRST LAST"""
import socket
import struct
import sys

pid, port, first, last = (int(a) for a in sys.argv[1:5])
sock = socket.create_connection(("127.0.0.1", port))
tid = 0


def ask(unit, pdu):
    global tid
    tid += 1
    sock.sendall(struct.pack(">HHHB", tid, 0, len(pdu) + 1, unit) + pdu)
    head = b""
    while len(head) < 7:
        head += sock.recv(7 - len(head))
    length = struct.unpack(">H", head[4:6])[0] - 1
    body = b""
    while len(body) < length:
        body += sock.recv(length - len(body))
    return body


for unit in range(first, last + 1):
    ask(unit, struct.pack(">BHH", 3, 8000, 2))
    ask(unit, struct.pack(">BBBHHH", 0x14, 7, 6, 0, 0, 120))
with open(f"/proc/{pid}/status") as status:
    for line in status:
        if line.startswith("VmRSS:"):
            print(line.split()[1])
