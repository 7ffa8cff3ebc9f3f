"""Pictures that are small on disk and whose decoding, or what a decoder keeps beside it, is large, written for the
"python" sections of cases. Each writes its file to `path`."""
import struct
import zlib

JPEG_START = b"\xff\xd8"
JPEG_END = b"\xff\xd9"


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_with_texts(path, chunks, text_bytes):
    """A white picture of one pixel, with that many compressed texts of that many bytes each before its pixels,
    alternately of the two kinds that compress their text."""
    header = png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
    pixels = png_chunk(b"IDAT", zlib.compress(b"\x00\xff"))
    text = zlib.compress(b"A" * text_bytes, 9)
    texts = [png_chunk(b"zTXt", b"Comment\x00\x00" + text) if number % 2 == 0 else
             png_chunk(b"iTXt", b"Comment\x00\x01\x00\x00\x00" + text) for number in range(chunks)]
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + header + b"".join(texts) + pixels + png_chunk(b"IEND", b""))


def jpeg_segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def jpeg_tables(components):
    """A table of quantisation and, for each of the first two components' tables, a Huffman table whose only code, a
    single 0 bit, stands for 0: a difference of 0 for DC, the end of the block for AC. All-zero scan data decodes."""
    quantisation = jpeg_segment(0xDB, b"\x00" + b"\x01" * 64)
    one_code = b"\x01" + b"\x00" * 15 + b"\x00"
    huffman = b"".join(jpeg_segment(0xC4, bytes([kind << 4 | table]) + one_code)
                       for kind in (0, 1) for table in range(min(components, 2)))
    return quantisation + huffman


def jpeg_frame(marker, width, height, components):
    fields = b"".join(bytes([number + 1, 0x11, 0]) for number in range(components))
    return jpeg_segment(marker, struct.pack(">BHHB", 8, height, width, components) + fields)


def baseline_jpeg(width, height):
    """A grey baseline JPEG whose blocks are all grey, two bits each."""
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    scan = jpeg_segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + b"\x00" * ((2 * blocks + 7) // 8)
    return JPEG_START + jpeg_tables(1) + jpeg_frame(0xC0, width, height, 1) + scan + JPEG_END


def jpeg_with_comments(path, comments, width=64, height=64):
    """A small picture that that many comments of the largest size, all zeros, follow; the file has holes there."""
    picture = baseline_jpeg(width, height)
    comment_header = b"\xff\xfe\xff\xff"
    comment_bytes = 0xFFFF + 2
    with open(path, "wb") as file:
        file.write(JPEG_START)
        for number in range(comments):
            file.seek(2 + number * comment_bytes)
            file.write(comment_header)
        file.seek(2 + comments * comment_bytes)
        file.write(picture[2:])


def progressive_cmyk_jpeg(path, width, height, stray=True):
    """A progressive JPEG in the four inks of print, with Adobe's marker, of one scan of DC differences of 0, and a
    stray byte before its frame that decoders pass over."""
    adobe = jpeg_segment(0xEE, b"Adobe\x00\x64\x00\x00\x00\x00\x00")
    scan = jpeg_segment(0xDA, b"\x04\x01\x00\x02\x00\x03\x00\x04\x00\x00\x00\x00")
    mcus = ((width + 7) // 8) * ((height + 7) // 8)
    with open(path, "wb") as file:
        file.write(JPEG_START + adobe + jpeg_tables(2) + (b"\x00" if stray else b""))
        file.write(jpeg_frame(0xC2, width, height, 4) + scan)
        file.truncate(file.tell() + (4 * mcus + 7) // 8)
        file.seek(0, 2)
        file.write(JPEG_END)


# A lossless WebP bitstream of one red pixel.
RED_PIXEL = bytes.fromhex("2f000000000710fd8ffe0722a2ff01")


def riff_chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + (b"\x00" if len(data) % 2 else b"")


def animated_webp(path, width, height, frames=1):
    """An animation on a canvas of that size whose frames are each one pixel."""
    extended = struct.pack("<B3x", 0x12) + (width - 1).to_bytes(3, "little") + (height - 1).to_bytes(3, "little")
    animation = riff_chunk(b"ANIM", struct.pack("<IH", 0xFFFFFFFF, 0))
    frame = riff_chunk(b"ANMF", b"\x00" * 6 + b"\x00" * 6 + (100).to_bytes(3, "little") + b"\x02" +
                       riff_chunk(b"VP8L", RED_PIXEL))
    payload = b"WEBP" + riff_chunk(b"VP8X", extended) + animation + frame * frames
    path.write_bytes(b"RIFF" + struct.pack("<I", len(payload)) + payload)


def png_cut(path, width, height, kept):
    """A PNG of random-looking pixels, cut after `kept` bytes."""
    rows = b"".join(b"\x00" + bytes((x * 7 + y * 13) % 256 for x in range(width * 3)) for y in range(height))
    header = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    whole = b"\x89PNG\r\n\x1a\n" + header + png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b"")
    path.write_bytes(whole[:kept])


def png_larger_than_its_header(path, width, height, told_width, told_height):
    """A PNG whose header tells one size and whose pixels are of another, larger one."""
    rows = b"".join(b"\x00" + bytes((x + y) % 256 for x in range(width * 3)) for y in range(height))
    header = png_chunk(b"IHDR", struct.pack(">IIBBBBB", told_width, told_height, 8, 2, 0, 0, 0))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + header + png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b""))


def jpeg_of_noise(path, width, height):
    """A JPEG whose header, tables and scan header are whole and whose scan data is noise, with a byte that marks
    no segment that a decoder knows."""
    scan = jpeg_segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
    noise = bytes((number * 151 + 17) % 251 for number in range(4096)).replace(b"\xff", b"\x7f") + b"\xff\x05"
    picture = JPEG_START + jpeg_tables(1) + jpeg_frame(0xC0, width, height, 1) + scan + noise
    path.write_bytes(picture + bytes(range(64)) * 16 + JPEG_END)
