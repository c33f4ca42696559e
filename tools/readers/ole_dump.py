#!/usr/bin/python3
"""Reads a compound document file with olefile, treating every incorrect structure as an error.

Usage: ole_dump.py FILE [STREAM OUT]
Prints JSON: {"streams": [{"name": "Workbook", "size": 1234, "sha256": "..."}], "issues": [...]}
With STREAM and OUT the stream's bytes are also written to OUT.
Exit status: 0 read cleanly, 1 the file is not a sound compound document, 2 usage.
"""
import hashlib
import json
import sys

import olefile


def main(argv):
    if len(argv) not in (2, 4):
        print(__doc__, file=sys.stderr)
        return 2
    path = argv[1]
    try:
        ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
        streams = []
        for entry in ole.listdir(streams=True, storages=False):
            name = "/".join(entry)
            data = ole.openstream(entry).read()
            if len(data) != ole.get_size(entry):
                print("stream %s: read %d bytes of %d" % (name, len(data), ole.get_size(entry)),
                      file=sys.stderr)
                return 1
            streams.append({"name": name, "size": len(data),
                            "sha256": hashlib.sha256(data).hexdigest()})
            if len(argv) == 4 and name == argv[2]:
                with open(argv[3], "wb") as out:
                    out.write(data)
        issues = [str(issue) for issue in getattr(ole, "parsing_issues", [])]
        ole.close()
    except Exception as error:  # olefile raises its own and IO errors alike
        print("olefile: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1
    print(json.dumps({"streams": streams, "issues": issues}, indent=1, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
