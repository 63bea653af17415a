#!/usr/bin/env python3
"""Writes the small PDF files the append tests read, into ../testdata:

  drawing.pdf            two pages whose size, fonts and rotation are inherited
                         from the page tree, a link between the pages and an
                         annotation pointing at the page tree's root
  drawing-objstm.pdf     the same with compressed object streams (qpdf)
  drawing-encrypted.pdf  the same, encrypted (qpdf)

Run from anywhere: app/documents/tools/make_fixtures.py (needs qpdf).
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "testdata")


def content(sheet, title):
    return (
        "0.2 0.2 0.2 RG 1 w 36 36 720 540 re S 0.5 w 60 100 m 400 400 l 400 100 l h S\n"
        f"BT /FD 18 Tf 560 60 Td ({sheet}) Tj ET\nBT /FD 10 Tf 560 44 Td ({title}) Tj ET"
    )


def pdf(objects, root):
    out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{i} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{o:010d} 00000 n \n".encode() for o in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root {root} 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return out


def stream(text):
    data = text.encode()
    return f"<< /Length {len(data)} >>\nstream\n".encode() + data + b"\nendstream"


objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    # The page tree carries what both pages inherit.
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 792 612] "
    b"/Resources << /Font << /FD 7 0 R >> >> /Rotate 0 >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 5 0 R /Annots [8 0 R] >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Annots [9 0 R] >>",
    stream(content("A-1", "Site plan")),
    stream(content("A-2", "Elevations")),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    b"<< /Type /Annot /Subtype /Link /Rect [560 40 700 80] /Border [0 0 0] /Dest [4 0 R /Fit] >>",
    b"<< /Type /Annot /Subtype /Text /Rect [40 40 60 60] /Contents (Pages root) /P 2 0 R >>",
]

os.makedirs(OUT, exist_ok=True)
plain = os.path.join(OUT, "drawing.pdf")
with open(plain, "wb") as f:
    f.write(pdf(objects, 1))
subprocess.run(["qpdf", "--object-streams=generate", plain, os.path.join(OUT, "drawing-objstm.pdf")], check=True)
subprocess.run(
    ["qpdf", "--object-streams=disable", "--encrypt", "user", "owner", "256", "--", plain,
     os.path.join(OUT, "drawing-encrypted.pdf")],
    check=True,
)
