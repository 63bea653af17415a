#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<name>/.

The seeds are small, meaningful inputs: texts contractors type or paste,
JSON the browser sends, request paths, and PDF and ZIP files both whole and
damaged in the ways the readers must refuse. The PDF seeds start from the
append tests' fixtures (app/documents/testdata, written by
app/documents/tools/make_fixtures.py).

Run from anywhere: fuzz/make_seeds.py. It rewrites only the files it makes;
inputs added to a corpus by hand (a fuzzer's findings) are left alone.
"""
import io
import os
import shutil
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
TESTDATA = os.path.join(HERE, "..", "app", "documents", "testdata")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def json_seeds():
    seeds = {
        "record": '{"id":"j1","name":"Smith house","rooms":[{"l":12.5,"w":10}],"tax":0.0825}',
        "call-arguments": '[{"v":1},"ft",null,true,false]',
        "numbers": "[0,-0,1,-1,0.1,1e21,1E-7,123456789012345678901,-9223372036854775808,"
        "18446744073709551615,18446744073709551616,2.5e-324,1.7976931348623157e308]",
        "number-overflow": "[1e400]",
        "escapes": r'["\"\\\/\b\f\n\r\t","\u0041\u00e9\u20ac","\ud83d\ude00"]',
        "lone-surrogates": r'["\ud800","\udc00x","\ud800\u0041","\ud800\ud800"]',
        "utf8": '{"name":"Ren\u00e9e\u2019s caf\u00e9 \U0001F3E0"}',
        "repeated-key": '{"a":1,"b":2,"a":3}',
        "white-space": ' \t\r\n{ "a" : [ 1 , 2 ] }\n',
        "byte-order-mark": '\ufeff{"a":1}',
        "empty-containers": '[{},[],{"":""},[[]]]',
        "deep-512": "[" * 512 + "]" * 512,
        "deep-513": "[" * 513 + "]" * 513,
        "truncated": '{"rooms":[{"l":12.5,',
        "trailing-comma": "[1,2,]",
        "leading-zero": "[01]",
        "bare-word": "nul",
        "control-in-text": '["a\tb"]',
    }
    for name, text in seeds.items():
        write("json", name + ".json", text)
    write("json", "invalid-utf8.json", b'["\xc3\x28","\xed\xa0\x80","\xf4\x90\x80\x80"]')
    write("json", "nul-byte.json", b'{"a":1}\x00')
    sample = os.path.join(TESTDATA, "sample_job.json")
    shutil.copyfile(sample, os.path.join(CORPUS, "json", "sample_job.json"))


def length_seeds():
    texts = [
        "12' 6\"", "12.5", "12-6", "150\"", "381cm", "3.8m", "12' 6 1/2\"", "12'6", "12 ft 6 in",
        "12 FT. 6 IN.", "12 feet", "1 foot 4 inches", "12'", "12-", "12-6 1/2", "12 6\"", "12 6 in",
        "12 1/2", "1/2", "6 1/2 in", "2 meters", "3048 mm", ".5", "12.", "1,250", "1,250.5",
        "  12.5\t", "", "   ", "12 6", "12 14", "12' 13\"", "3/0", "12\u2032 6\u2033", "12\u2019 6\u201d",
        "12`6", "12''", "1e400", "9" * 400, "12 x 10", "\u00a012\u3000", "-3", "12..5", "1,25",
        "13'-6\"", "13'-6 1/2\"", "13' - 6 1/2 in", "13'-6", "13'-13\"", "13'--6\"", "13\u2019-6\u201d",
    ]
    for i, text in enumerate(texts):
        write("length", f"text-{i:02d}.txt", text)
    write("length", "invalid-utf8.txt", b"12\xff 6\"")


def listing_seeds():
    seeds = {
        "with-colons": "1432 Spruce Ridge Rd\nAddress: 1432 Spruce Ridge Rd, Anchorage, AK 99516\n"
        "Subdivision: Hillside Estates\nYear Built: 1972\nLiving Area: 2,150 sq ft\nStories: 2\n"
        "Siding: Cedar shingle\n",
        "assessor-table": "  Situs 88 Birch Ln  \r\n\r\nYr Built 1958\r\nGLA\r\n1,480.5\r\nLevels\r\n\r\n"
        "Two Story\r\nExterior Finish\r\nVinyl\r\n",
        "key-order": "Garage built: 2004\nTotal Square Feet: 3,000\nYEAR BUILT: 1991\nliving area 2,400 sf\n",
        "style-words": "Style: Tri-Level\nConstruction: Brick veneer over CMU\nCommunity: Old Town\n",
        "ranch": "Style: Ranch\nExterior: HardiPlank lap\nLocation: 12 Elm St",
        "label-at-end": "Year Built:",
        "no-facts": "Lovely home, close to schools",
        "long-number": "Living: " + "9" * 400 + " sq ft\nStories: 1.5 Story Cape\n",
        "only-separators": "\r\n\r\r\n:\n: :\n",
    }
    for name, text in seeds.items():
        write("listing", name + ".txt", text)


def request_path_seeds():
    targets = [
        "/", "/index.html", "/main.js", "/core/qvcore.wasm", "/guide/", "/guide", "/guide/index.html?x=1",
        "/a%20b.js?x=%zz", "/setup.json", "/sw.js", "/__ping", "/__update", "/%2e%2e/secret.txt",
        "/core/..%2f..%2fsecret.txt", "/..%5csecret.txt", "/core\\..\\x", "//evil.example/", "/C:/x",
        "/a:stream", "/con", "/NUL.txt", "/lpt9.js", "/aux /x", "/.. /x", "/index.html.", "/%00",
        "/%", "/%4", "/%g0", "/a/index.html?next=//evil", "/%2F%2Fevil/index.html", "/caf%C3%A9/",
        "/%0d%0aSet-Cookie:x/index.html", "?only=query", "",
    ]
    for i, target in enumerate(targets):
        write("request_path", f"target-{i:02d}.txt", target)


def zip_bytes(entries, compression=zipfile.ZIP_DEFLATED, comment=b""):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression) as z:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = compression
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, data)
        z.comment = comment
    return out.getvalue()


def patched(data, at, fmt, value):
    b = bytearray(data)
    struct.pack_into(fmt, b, at, value)
    return bytes(b)


def central(data):
    return data.find(b"PK\x01\x02")


def zip_seeds():
    content = [("index.html", b"<html>new</html>", 0o100644), ("js/app.js", b"app" * 40, 0o100644)]
    good = zip_bytes(content)
    stored = zip_bytes(content, zipfile.ZIP_STORED)
    seeds = {
        "deflated": good,
        "stored": stored,
        "folder-and-link": zip_bytes(
            [("js/", b"", 0o040755), ("js/app.js", b"app", 0o100644), ("up", b"../..", 0o120777)]
        ),
        "empty": zip_bytes([]),
        "with-comment": zip_bytes(content, comment=b"published"),
        "truncated": good[: len(good) // 2],
        "no-end-record": good[:-22],
        "bad-checksum": patched(good, central(good) + 16, "<I", 0x12345678),
        "declared-larger": patched(stored, central(stored) + 24, "<I", 17),
        "declared-smaller": patched(stored, central(stored) + 24, "<I", 3),
        "encrypted-flag": patched(good, central(good) + 8, "<H", 1),
        "unknown-method": patched(stored, central(stored) + 10, "<H", 12),
        "zip64-marker": patched(good, central(good) + 20, "<I", 0xFFFFFFFF),
        "local-offset-past-end": patched(good, central(good) + 42, "<I", len(good)),
        "compressed-size-past-end": patched(good, central(good) + 20, "<I", 1 << 20),
        "count-past-directory": patched(good, len(good) - 22 + 10, "<H", 9),
    }
    for name, data in seeds.items():
        write("zip", name + ".zip", data)


def pdf_file(objects, root=1, trailer_extra=""):
    out = b"%PDF-1.4\n"
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{i} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{o:010d} 00000 n \n".encode() for o in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root {root} 0 R{trailer_extra} >>\n".encode()
    out += f"startxref\n{xref}\n%%EOF\n".encode()
    return out


def stream(dictionary, data):
    return dictionary.encode() + b"\nstream\n" + data + b"\nendstream"


def pdf_seeds():
    os.makedirs(os.path.join(CORPUS, "pdf_append"), exist_ok=True)
    for name in ("drawing.pdf", "drawing-objstm.pdf", "drawing-encrypted.pdf"):
        shutil.copyfile(os.path.join(TESTDATA, name), os.path.join(CORPUS, "pdf_append", name))
    content = b"BT /F1 12 Tf 72 720 Td (Sheet A1) Tj ET"
    page = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>"
    font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    one_page = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page,
        stream(f"<< /Length {len(content)} >>", content),
        font,
    ]
    write("pdf_append", "one-page.pdf", pdf_file(one_page))
    seeds = {
        # The stream's length is wrong: the reader falls back to "endstream".
        "wrong-length": pdf_file(one_page[:3] + [stream("<< /Length 9999 >>", content), font]),
        "indirect-length": pdf_file(
            one_page[:3] + [stream("<< /Length 6 0 R >>", content), font, str(len(content)).encode()]
        ),
        # The page tree points back at itself.
        "kids-cycle": pdf_file(
            [one_page[0], b"<< /Type /Pages /Kids [2 0 R 3 0 R 2 0 R] /Count 1 >>"] + one_page[2:]
        ),
        "no-pages": pdf_file([one_page[0], b"<< /Type /Pages /Kids [] /Count 0 >>"]),
        "dangling-refs": pdf_file(
            one_page[:2]
            + [b"<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Annots [99 0 R] /Resources 98 0 R >>"]
            + one_page[3:]
        ),
        "encrypt-in-trailer": pdf_file(one_page, trailer_extra=" /Encrypt 5 0 R"),
        # A stray word where a key belongs: the dictionary after it must still
        # be copied whole.
        "stray-word-in-page": pdf_file(
            one_page[:2]
            + [
                b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] stray "
                b"/Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>"
            ]
            + one_page[3:]
        ),
        "truncated": pdf_file(one_page)[:300],
        "no-trailer": pdf_file(one_page).split(b"trailer")[0],
    }
    for name, data in seeds.items():
        write("pdf_append", name + ".pdf", data)
    # A later revision replaces the page: the last object of a number wins.
    base = pdf_file(one_page)
    update = b"3 0 obj\n" + page.replace(b"612 792", b"792 612") + b"\nendobj\n"
    write("pdf_append", "incremental-update.pdf", base + update + b"trailer\n<< /Root 1 0 R >>\n%%EOF\n")
    write("pdf_append", "not-a-pdf.pdf", b"<html>not a drawing</html>")


if __name__ == "__main__":
    json_seeds()
    length_seeds()
    listing_seeds()
    request_path_seeds()
    zip_seeds()
    pdf_seeds()
