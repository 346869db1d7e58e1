#!/usr/bin/env python3
"""Writes word-shaped.docx: a test as Word writes it. The questions and their answers are
automatic lists (numbering definitions, each question's answers a list that starts again),
words are split into several runs (as Word's revision marks and spelling checks leave them),
the correct answer is a bold run inside an automatic item, the second question holds an
inline picture, and the key of the third question is a table at the end."""
import os
import struct
import zlib
import zipfile

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
DRAWING = ('xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
           'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
           'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"')


def png(width, height, rgb):
    raw = b''.join(b'\x00' + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw)) +
            chunk(b'IEND', b''))


def run(text, bold=False):
    props = '<w:rPr><w:b/><w:bCs/></w:rPr>' if bold else '<w:rPr><w:lang w:val="ru-RU"/></w:rPr>'
    return f'<w:r w:rsidR="00A1B2C3">{props}<w:t xml:space="preserve">{text}</w:t></w:r>'


def paragraph(runs, num_id=None, level=0, style=None):
    props = ''
    if style:
        props += f'<w:pStyle w:val="{style}"/>'
    if num_id:
        props += f'<w:numPr><w:ilvl w:val="{level}"/><w:numId w:val="{num_id}"/></w:numPr>'
    # The paragraph mark's own bold says nothing about the text.
    props += '<w:rPr><w:b/></w:rPr>'
    return f'<w:p w:rsidR="00D4E5F6"><w:pPr>{props}</w:pPr>{"".join(runs)}</w:p>'


PICTURE = (f'<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">'
           '<wp:extent cx="762000" cy="571500"/><wp:docPr id="1" name="Рисунок 1"/>'
           '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
           '<pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="image1.png"/><pic:cNvPicPr/></pic:nvPicPr>'
           '<pic:blipFill><a:blip r:embed="rId5"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>'
           '<pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')


def cell(text):
    return f'<w:tc><w:tcPr><w:tcW w:w="1000" w:type="dxa"/></w:tcPr>{paragraph([run(text)])}</w:tc>'


def table(rows):
    body = ''.join('<w:tr>' + ''.join(cell(c) for c in row) + '</w:tr>' for row in rows)
    return f'<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/></w:tblPr>{body}</w:tbl>'


body = ''.join([
    paragraph([run('Тест по биол'), run('огии')], style='Title'),
    paragraph([run('Кото'), '<w:proofErr w:type="spellStart"/>', run('рый орган'),
               '<w:proofErr w:type="spellEnd"/>', run(' клетки даёт ей энергию?')], num_id=1),
    paragraph([run('Ядро')], num_id=2),
    paragraph([run('Мито', bold=True), run('хондрия', bold=True)], num_id=2),
    paragraph([run('Клеточная '), run('стенка', bold=True)], num_id=2),
    paragraph([run('Какой орган показан на рисунке?')], num_id=1),
    paragraph([PICTURE]),
    paragraph([run('Сердце', bold=True)], num_id=3),
    paragraph([run('Печень')], num_id=3),
    paragraph([run('Сколько камер в сердце человека?')], num_id=1),
    paragraph([run('Три')], num_id=4),
    paragraph([run('Четыре')], num_id=4),
    paragraph([run('Ключ')]),
    table([['№', 'Ответ'], ['3', 'б']]),
])
document = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<w:document {W} {R} {DRAWING}><w:body>{body}'
            '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>')


def level(ilvl, fmt, text):
    return (f'<w:lvl w:ilvl="{ilvl}"><w:start w:val="1"/><w:numFmt w:val="{fmt}"/>'
            f'<w:lvlText w:val="{text}"/><w:lvlJc w:val="left"/></w:lvl>')


numbering = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:numbering {W}>'
             f'<w:abstractNum w:abstractNumId="0">{level(0, "decimal", "%1.")}</w:abstractNum>'
             f'<w:abstractNum w:abstractNumId="1">{level(0, "russianLower", "%1)")}</w:abstractNum>'
             '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>'
             '<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>' +
             ''.join(f'<w:num w:numId="{n}"><w:abstractNumId w:val="1"/><w:lvlOverride w:ilvl="0">'
                     '<w:startOverride w:val="1"/></w:lvlOverride></w:num>' for n in (3, 4)) +
             '</w:numbering>')

styles = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles {W}>'
          '<w:style w:type="paragraph" w:styleId="Title"><w:name w:val="Title"/>'
          '<w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style></w:styles>')

rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>'
        '<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>'
        '</Relationships>')

package_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
                '</Relationships>')

content_types = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/>'
                 '<Default Extension="png" ContentType="image/png"/>'
                 '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
                 '</Types>')

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'word-shaped.docx')
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for name, data in [('[Content_Types].xml', content_types), ('_rels/.rels', package_rels),
                       ('word/document.xml', document), ('word/_rels/document.xml.rels', rels),
                       ('word/numbering.xml', numbering), ('word/styles.xml', styles)]:
        z.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), data.encode('utf-8'),
                   zipfile.ZIP_DEFLATED)
    z.writestr(zipfile.ZipInfo('word/media/image1.png', (2024, 1, 1, 0, 0, 0)),
               png(40, 30, (30, 120, 200)))
