#!/usr/bin/python3
"""Reads a DOCX (python-docx) or an ODT (odfpy) as a reader apart from the program would, and
prints what it found as JSON: the paragraphs' texts, the tables' cells, the pictures' sizes in
bytes and the page breaks. Used by test_command_document_export."""
import json
import sys


def read_docx(path):
    import docx
    from docx.oxml.ns import qn

    document = docx.Document(path)
    paragraphs = [p.text for p in document.paragraphs]
    tables = [[[cell.text for cell in row.cells] for row in table.rows] for table in document.tables]
    pictures = []
    for shape in document.inline_shapes:
        blip = shape._inline.graphic.graphicData.pic.blipFill.blip
        part = document.part.related_parts[blip.embed]
        pictures.append(len(part.blob))
    breaks = sum(1 for p in document.paragraphs
                 if p._p.pPr is not None and p._p.pPr.find(qn("w:pageBreakBefore")) is not None)
    fonts = sorted({run.font.name for p in document.paragraphs for run in p.runs if run.font.name})
    return {"paragraphs": paragraphs, "tables": tables, "pictures": pictures,
            "pageBreaks": breaks, "fonts": fonts, "title": document.core_properties.title}


def read_odt(path):
    from odf import draw, table, text, style
    from odf.opendocument import load

    document = load(path)

    def flat(node):
        out = ""
        for child in node.childNodes:
            if child.nodeType == child.TEXT_NODE:
                out += str(child.data)
            elif child.qname[1] == "line-break":
                out += "\n"
            elif child.qname[1] == "s":
                out += " " * int(child.getAttribute("c") or 1)
            else:
                out += flat(child)
        return out

    body = document
    paragraphs = [flat(p).strip() for p in body.getElementsByType(text.P)
                  if p.parentNode.qname[1] != "table-cell"]
    tables = []
    for t in body.getElementsByType(table.Table):
        rows = []
        for row in t.getElementsByType(table.TableRow):
            rows.append([flat(cell).strip() for cell in row.getElementsByType(table.TableCell)])
        tables.append(rows)
    pictures = []
    for image in body.getElementsByType(draw.Image):
        pictures.append(len(document.Pictures[image.getAttribute("href")][1]))
    breaks = 0
    for s in document.automaticstyles.getElementsByType(style.Style):
        for props in s.getElementsByType(style.ParagraphProperties):
            if props.getAttribute("breakbefore") == "page":
                name = s.getAttribute("name")
                breaks += sum(1 for p in body.getElementsByType(text.P)
                              if p.getAttribute("stylename") == name)
    fonts = sorted({props.getAttribute("fontfamily")
                    for props in document.getElementsByType(style.TextProperties)
                    if props.getAttribute("fontfamily")})
    return {"paragraphs": paragraphs, "tables": tables, "pictures": pictures,
            "pageBreaks": breaks, "fonts": fonts}


if __name__ == "__main__":
    reader = read_docx if sys.argv[1].endswith(".docx") else read_odt
    json.dump(reader(sys.argv[1]), sys.stdout, ensure_ascii=False)
