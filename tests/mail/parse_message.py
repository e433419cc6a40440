"""Reads a mail message back with Python's email package and prints what the
tests check as JSON: the decoded headers, the MIME tree, every leaf part
(type, file name, disposition, Content-ID, text or size and bytes as hex)
and the parser's defects.  parse_message.py FILE.eml"""
import email
import email.policy
import email.utils
import json
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
message = email.message_from_bytes(raw, policy=email.policy.default)


def tree(part):
    if part.is_multipart():
        return part.get_content_type() + "(" + ",".join(tree(p) for p in part.iter_parts()) + ")"
    return part.get_content_type()


def leaf(part):
    entry = {
        "type": part.get_content_type(),
        "filename": part.get_filename(),
        "disposition": part.get_content_disposition(),
        "content_id": part.get("Content-ID"),
    }
    if part.get_content_maintype() == "text":
        entry["text"] = part.get_content()
    else:
        data = part.get_payload(decode=True)
        entry["size"] = len(data)
        entry["hex"] = data.hex()
    return entry


defects = [type(d).__name__ for d in message.defects]
for part in message.walk():
    defects += [type(d).__name__ for d in part.defects]
print(json.dumps({
    "subject": str(message["Subject"]),
    "from_name": message["From"].addresses[0].display_name,
    "from": message["From"].addresses[0].addr_spec,
    "to": message["To"].addresses[0].addr_spec,
    "to_count": len(message.get_all("To")),
    "date": email.utils.parsedate_to_datetime(message["Date"]).isoformat(),
    "message_id": message["Message-ID"],
    "mime_version": message["MIME-Version"],
    "tree": tree(message),
    "parts": [leaf(p) for p in message.walk() if not p.is_multipart()],
    "defects": defects,
    "longest_line": max(len(line) for line in raw.split(b"\r\n")),
    "bare_lf": raw.replace(b"\r\n", b"").count(b"\n"),
}, ensure_ascii=False))
