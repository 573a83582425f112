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
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>タグとループ位置を保つ</source>
        <translation>Keep tags and loop points</translation>
    </message>
    <message>
        <source>フォルダ構成を保つ</source>
        <translation>Keep the folder tree</translation>
    </message>
    <message>
        <source>既存のファイルはスキップ</source>
        <translation>Skip existing outputs</translation>
    </message>
    <message>
        <source>出力ファイルが既にあるので、そのままにしました (%1)</source>
        <translation>The output file exists already and was left as it is (%1)</translation>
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
        <source>WAVファイル (*.[wW][aA][vV])</source>
        <translation>WAV files (*.[wW][aA][vV])</translation>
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
        <source>ファイルをリストアップしています (%1)</source>
        <translation>Listing files (%1 so far)</translation>
    </message>
    <message>
        <source>リストアップが終わると変換します (%1)</source>
        <translation>Converting once the files are listed (%1 so far)</translation>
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
    <message>
        <source>品質 '%1' は %2 から %3 までの数値ではありません</source>
        <translation>quality '%1' is not a number from %2 to %3</translation>
    </message>
    <message>
        <source>ジョブ数 '%1' は 1 から %2 までの整数ではありません</source>
        <translation>jobs '%1' is not a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>不明なオプション '%1'</source>
        <translation>unknown option '%1'</translation>
    </message>
    <message>
        <source>シャード '%1' は K/N (0 &lt;= K &lt; N) ではありません</source>
        <translation>Shard '%1' is not K/N (0 &lt;= K &lt; N)</translation>
    </message>
    <message>
        <source>オプション '%1' には値が必要です</source>
        <translation>option '%1' needs a value</translation>
    </message>
    <message>
        <source>WAVファイルもフォルダも指定されていません</source>
        <translation>no WAV file or folder given</translation>
    </message>
    <message>
        <source>詳しくは 'tarnwick-cli --help' を実行してください。</source>
        <translation>Try 'tarnwick-cli --help' for more information.</translation>
    </message>
    <message>
        <source>WAVファイルが見つかりません</source>
        <translation>no WAV file found</translation>
    </message>
    <message>
        <source>書き込みエラー</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>スレッドを開始できません</source>
        <translation>A thread cannot be started</translation>
    </message>
    <message>
        <source>変換中に予期しないエラーが発生しました</source>
        <translation>An unexpected error occurred while converting</translation>
    </message>
    <message>
        <source>使い方: tarnwick-cli [オプション]... パス...
16bit PCMのWAVファイルをOgg Vorbisファイルに変換します。パスはWAVファイルか
フォルダで、フォルダならその中の(サブフォルダも含む)WAVファイルを変換します。
パスに - を指定すると、標準入力から1行に1つずつ読んだパスを使います。

  -q, --quality Q       Vorbisの品質、%1から%2まで(既定値 %3)
  -a, --append TEXT     出力ファイル名に追加する文字
  -o, --output-dir DIR  出力先のフォルダ、なければ作る
                        (既定値: 入力ファイルと同じフォルダ)
      --no-subfolders   フォルダのサブフォルダを検索しない
      --tags            入力ファイルのタグ(LIST/INFO、ID3v2)とループ位置
                        (smpl)を出力ファイルのコメントに保つ
      --tree            -o と共に: 指定したフォルダのフォルダ構成を出力先に
                        作る(出力先/フォルダ名/サブフォルダ/名前.ogg)
      --skip-existing   出力ファイルが既にあるファイルは変換しない
                        (中断した変換を続ける)
      --shard K/N       見つかったファイルをN個に分けたK番目(0からN-1)だけを
                        変換する(K=0..N-1のN回の実行ですべてを1回ずつ)
  -j, --jobs N          同時に変換するファイル数
                        (既定値: このプロセスが使えるCPUの数)
  -l, --list            見つかったファイルをタブ区切りで表示し(ファイル名、
                        サンプリングレート、ビット数、チャンネル数、サイズ、
                        フォルダ)、変換はしない
  -0, --null            標準入力から読むパスをNULバイト区切りにする
                        (find -print0 の出力と同じ)。標準出力に表示する
                        出力ファイルと一覧の行もNULバイトで終わる
  -Q, --quiet           変換中は失敗とファイルの警告以外を表示しない
  -h, --help            このヘルプを表示する
      --version         バージョンを表示する
  --                    これ以降の引数をすべてパスとして扱う

書き出した出力ファイルは標準出力に1行ずつ表示します。変換できなかったファイルと
読めないパスは、標準エラー出力にそれぞれ1行で表示します:
「tarnwick-cli: パス: メッセージ: 理由」。変換はできても知らせることがある
ファイル(データが途中で終わっているなど)は「tarnwick-cli: パス: 警告: 内容」
です。標準エラー出力が端末なら、進行状況の行もそこに表示します。表示は日本語の
ロケールでは日本語、それ以外では英語です。
終了ステータス: 0 すべて変換した、1 変換できなかったファイルか読めないパスが
あった、または標準出力に書き込めなかった、2 使い方の誤りか出力先のフォルダが
無効、3 WAVファイルが見つからない、128+N シグナルNで終了(Ctrl-Cは130)。
</source>
        <translation>Usage: tarnwick-cli [OPTION]... PATH...
Converts 16-bit PCM WAV files into Ogg Vorbis files. Each PATH is a WAV file
or a folder, whose WAV files (and those of its subfolders) are converted.
A PATH of - stands for the paths read from standard input, one per line.

  -q, --quality Q       Vorbis quality from %1 to %2 (default %3)
  -a, --append TEXT     text appended to every output's name
  -o, --output-dir DIR  write every output into DIR, made if missing
                        (default: beside its input)
      --no-subfolders   do not search the subfolders of a folder
      --tags            keep the input's tags (LIST/INFO, ID3v2) and loop
                        points (smpl) as comments of the output
      --tree            with -o: mirror each folder PATH's tree in DIR
                        (DIR/FOLDER/SUBFOLDERS/NAME.ogg), made as needed
      --skip-existing   leave a file whose output exists already as it is
                        (go on with a stopped batch)
      --shard K/N       convert only shard K of N of the files found (0 to
                        N-1): N runs with K = 0..N-1 convert each file once
  -j, --jobs N          files encoded at once
                        (default: the CPUs this process may use)
  -l, --list            list the files found, tab-separated: name, rate, bits,
                        channels, size, folder; convert nothing
  -0, --null            paths read from standard input end with a NUL byte,
                        as find -print0 writes them, instead of a line end;
                        so do the outputs and rows printed on standard output
  -Q, --quiet           print nothing but failures and files' warnings
  -h, --help            show this help
      --version         show the version
  --                    take everything after it as a PATH

Outputs written are printed on standard output, one per line. Each file that
failed and each PATH that cannot be read gets one line on standard error:
"tarnwick-cli: PATH: message: reason"; a file converted with something to
tell (its data ends early, ...) gets "tarnwick-cli: PATH: warning: text".
A progress line is drawn there when it is a terminal. The texts are Japanese
under a Japanese locale, English under any other.
Exit status: 0 all converted, 1 some file failed, a PATH could not be read or
standard output could not be written, 2 usage error or invalid output folder,
3 no WAV file found, 128+N ended by signal N (130 for Ctrl-C).
</translation>
    </message>
    <message>
        <source>許可されていない操作です</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>そのようなファイルやディレクトリはありません</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>入力/出力エラーです</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>そのようなデバイスやアドレスはありません</source>
        <translation>No such device or address</translation>
    </message>
    <message>
        <source>リソースが一時的に利用できません</source>
        <translation>Resource temporarily unavailable</translation>
    </message>
    <message>
        <source>メモリを確保できません</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>許可がありません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>デバイスもしくはリソースがビジー状態です</source>
        <translation>Device or resource busy</translation>
    </message>
    <message>
        <source>ファイルが存在します</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>ファイルシステムをまたいだリンクです</source>
        <translation>Invalid cross-device link</translation>
    </message>
    <message>
        <source>そのようなデバイスはありません</source>
        <translation>No such device</translation>
    </message>
    <message>
        <source>ディレクトリではありません</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>ディレクトリです</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>無効な引数です</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>システム全体で開いているファイルが多すぎます</source>
        <translation>Too many open files in system</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>テキストファイルがビジー状態です</source>
        <translation>Text file busy</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>デバイスに空き領域がありません</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>読み込み専用ファイルシステムです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>パイプが切断されました</source>
        <translation>Broken pipe</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>ディレクトリが空ではありません</source>
        <translation>Directory not empty</translation>
    </message>
    <message>
        <source>シンボリックリンクの階層が多すぎます</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>古いファイルハンドルです</source>
        <translation>Stale file handle</translation>
    </message>
    <message>
        <source>ディスク使用量制限を超過しました</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>RIFF/WAVE形式のファイルではありません</source>
        <translation>Not a RIFF/WAVE file</translation>
    </message>
    <message>
        <source>PCM以外の形式です (%1)</source>
        <translation>Not PCM but %1</translation>
    </message>
    <message>
        <source>%1ビットのデータです</source>
        <translation>The samples have %1 bits</translation>
    </message>
    <message>
        <source>%1チャンネル、%2 Hz</source>
        <translation>%1 channels at %2 Hz</translation>
    </message>
    <message>
        <source>データが途中で終わっています (%1、ヘッダーでは %2)</source>
        <translation>The data ends early (at %1 of the %2 its header gives)</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>出力先のフォルダがなかったので作成しました</source>
        <translation>The output folder did not exist and has been made</translation>
    </message>
    <message>
        <source>ほか%1件</source>
        <translation>and %1 more</translation>
    </message>
</context>
</TS>
