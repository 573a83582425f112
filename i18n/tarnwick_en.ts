<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Tarnwick</name>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>追加文字</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>出力先指定</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>ファイルをドロップしてください
フォルダをドロップするとフォルダ内のファイルをリストアップします</source>
        <translation>Drop files here.
Drop a folder to list the files in it.</translation>
    </message>
    <message>
        <source>サブフォルダも検索する</source>
        <translation>Search subfolders too</translation>
    </message>
    <message>
        <source>ファイルリスト</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>出力先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>出力設定</source>
        <translation>Output settings</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>変換</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>出力ファイル名の末尾に付ける文字です。例: 「_v1」なら take1.wav → take1_v1.ogg</source>
        <translation>Text added to the end of every output file name. Example: with “_v1”, take1.wav → take1_v1.ogg</translation>
    </message>
    <message>
        <source>チェックすると出力ファイルを下のフォルダに書き込みます。外すと入力ファイルと同じフォルダに書き込みます</source>
        <translation>When ticked, the outputs are written to the folder below; otherwise beside their input files</translation>
    </message>
    <message>
        <source>出力ファイルを書き込むフォルダです。フォルダやその中のファイルをドロップしても指定できます</source>
        <translation>The folder the outputs are written to. Dropping a folder, or a file in it, here sets it too</translation>
    </message>
    <message>
        <source>フォルダをドロップしたとき、そのサブフォルダにあるWAVファイルもリストに加えます</source>
        <translation>When a folder is dropped, the WAV files in its subfolders are listed too</translation>
    </message>
    <message>
        <source>変換するWAVファイルです。ファイルやフォルダをここにドロップするか、Ctrl+O（フォルダは Ctrl+Shift+O）で選ぶか、Tarnwick PATH... と起動して追加します</source>
        <translation>The WAV files to convert. Add them by dropping files or folders here, with Ctrl+O (Ctrl+Shift+O for a folder), or by starting Tarnwick PATH...</translation>
    </message>
    <message>
        <source>Vorbisの品質（-0.10～1.00）です。高いほど音が良く、ファイルが大きくなります</source>
        <translation>Vorbis quality (-0.10 to 1.00): higher sounds better and makes larger files</translation>
    </message>
    <message>
        <source>Khz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Kpbs</source>
        <translation>kbps</translation>
    </message>
    <message>
        <source>品質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>パス</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>ファイルを追加</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>フォルダを追加</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>WAVファイル (*.wav *.WAV)</source>
        <translation>WAV files (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>出力先フォルダ</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>出力先のフォルダが無効なものが指定されています</source>
        <translation>The output folder given is not a valid folder</translation>
    </message>
    <message>
        <source>残り%1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>%1を変換できませんでした</source>
        <translation>%1 could not be converted</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>入力ファイルが開けません</source>
        <translation>The input file cannot be opened</translation>
    </message>
    <message>
        <source>16bitのデータしか対応していません</source>
        <translation>Only 16-bit data is supported</translation>
    </message>
    <message>
        <source>出力ファイル名がほかの入力と重なっています</source>
        <translation>Another file of this batch has the same output name</translation>
    </message>
    <message>
        <source>エンコーダーの初期化に失敗しました</source>
        <translation>The encoder could not be set up</translation>
    </message>
    <message>
        <source>出力ファイルの作成に失敗しました</source>
        <translation>The output file could not be created</translation>
    </message>
    <message>
        <source>出力ファイルの書き込みに失敗しました</source>
        <translation>Writing the output file failed</translation>
    </message>
    <message>
        <source>入力ファイルの読み込みに失敗しました</source>
        <translation>Reading the input file failed</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>出力ファイルリスト</source>
        <translation>Output files</translation>
    </message>
    <message>
        <source>ログ</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>※ダブルクリックで再生できます</source>
        <translation>* Double-click to play</translation>
    </message>
    <message>
        <source>連続再生</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>フォルダを開く</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>DirectSoundが初期化できなかったんで、再生できないです</source>
        <translation>The sound device could not be opened, so nothing can be played</translation>
    </message>
    <message>
        <source>DirectSoundが初期化されていません</source>
        <translation>The sound device is not open</translation>
    </message>
    <message>
        <source>何が選ばれているのかわかりませんでした</source>
        <translation>Nothing is selected</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>%1の読み込み失敗</source>
        <translation>%1 could not be loaded</translation>
    </message>
</context>
</TS>
