<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Tarnwick</name>
    <message>
        <source>二行
目</source>
        <translation>Two
lines</translation>
    </message>
    <message>
        <source>未訳</source>
        <translation type="unfinished">Unfinished</translation>
    </message>
    <message>
        <source>古い</source>
        <translation type="vanished">Old</translation>
    </message>
    <message>
        <source>「&lt;%1&gt;」と&amp;&quot;&apos;\?</source>
        <translation>"&lt;%1&gt;" &amp; '&#x41;&#66;&#x3042;'\?</translation>
    </message>
    <message>
        <source>あ</source>
        <translation>A</translation>
    </message>
</context>
</TS>
