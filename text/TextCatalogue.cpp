/*
 * Holds the wording of the app in one constant table and lends it out by reference. A caller takes
 * catalogue(), picks a member, then the language index and, for grouped texts, the position within
 * the group: amPm[1][0] is "AM" and weekdayNames[0][6] is "토". Only weekdayKeys has no language
 * level. The designated initialisers must follow the order in which the header declares the
 * members, and the doubled braces are there because a group is an array inside an array.
 */
#include "text/TextCatalogue.h"

namespace text {

namespace {
// clang-format off
const TextCatalogue texts = {
    .yearSuffix = { "년", "", "年" },
    .daySuffix = { "일", "", "日" },
    .dayCountWord = { "일", "Days", "日" },
    .hourSuffix = { "시", "", "時" },
    .minuteSuffix = { "분", "", "分" },
    .memoHint = { "메모하려면 누르세요.", "Tap to note.", "押して、メモしてください" },
    .mp3Hint = { "MP3버튼을 눌러 알림음을 선택하세요", "Tap MP3 button to choose beep sound.", "MP3ボタンを押してください。" },
    .recHint = { "REC버튼을 눌러 알림음을 녹음하세요", "Tap REC button to record sound.", "RECボタンを押して通知音を録音してください。" },
    .previewHint = { "녹음된 알림음을 들으려면 여기를 터치하세요.", "Tap here to preview recorded sound.", "録音の再生は、ここをタッチしてください。" },
    .recordingLabel = { "녹음중", "Recording", "錄音中" },
    .noRecordingMessage = { "녹음된 알림음이 없습니다. REC버튼을 눌러 녹음하세요.", "No recorded sound. Tap REC button to record sound.", "録音された音がありません。 RECボタンを押して録音してください。" },
    .noMemo = { "메모없음", "No Memo", "メモがありません。" },
    .laterTimeMessage = { "현재 시각보다 늦은 시각을 선택해 주세요.", "Set the later time.", "現在時刻よりも遅い時刻を選択してください。" },
    .listTitle = { "리스트", "LIST", "リスト" },
    .oneMinuteMessage = { "알람이 1분내로 울립니다.", "Alarm will sound in 1 minute.", "アラームが1分以内で鳴ります。" },
    .reviewPrompt = { "'Tovilo 알람' 앱이 마음에 드시는지요? 평가를 부탁드리겠습니다. 또한 앱에 바라는 점이 있으시면 업데이트시에 반영하도록 하겠습니다. 감사합니다.  ", "If you like 'Tovilo alarm', please rate it. 5 star reviews will help us to support the App. Thank you! ", "Toviloアラ-ムが気に入りますか。評価をお願いします。また、Toviloアラ-ムにご要望がございましたら、アップデート時に反映いたします。" },
    .databaseSetAside = { "알람 파일을 읽을 수 없어 따로 보관하고 새 파일로 시작합니다. 읽을 수 있던 알람은 옮겨 두었습니다.", "The alarm file could not be read. It was kept aside and a new one started; the alarms that could be read were moved over.", "アラームのファイルが読めないため、別に保管して新しいファイルで始めます。読めたアラームは移しました。" },
    .writeFailedMessage = { "변경 내용을 저장하지 못했습니다. 다시 시도해 주세요.", "Could not save the change. Please try again.", "変更を保存できませんでした。もう一度お試しください。" },
    .noSoundMessage = { "소리 장치가 없어 소리 없이 울리고 있습니다.", "No sound device: ringing without sound.", "サウンドデバイスがないため、音なしで鳴っています。" },
    .kindNames = { {
        { "알람", "타이머" },
        { "ALARM", "TIMER" },
        { "アラ-ム", "タイマ-" },
    } },
    .amPm = { {
        { "오전", "오후" },
        { "AM", "PM" },
        { "午前", "午後" },
    } },
    .repeatWords = { {
        { "매년", "매월", "매일", "말일", "매시" },
        { "Annually", "Monthly", "Daily", "Last\nday", "Hourly" },
        { "每年", "每月", "每日", "末日", "每時" },
    } },
    .durationUnits = { {
        { "일", "시간", "분" },
        { "days", "hours", "minutes" },
        { "日", "時間", "分" },
    } },
    .soundState = { {
        { "(현재:기본음)", "(현재:이전음)" },
        { "", "(Sound not changed)" },
        { "（現在：基本音）", "（現在：以前の音）" },
    } },
    .soundNames = { {
        { "기본알림음", "MP3" },
        { "Default sound", "MP3" },
        { "デフォルトの通知音", "MP3" },
    } },
    .announceFrame = { {
        { "현재 시각으로부터", "뒤에 울립니다." },
        { "Alarm set for", "from now" },
        { "現在の時刻から", "後に鳴ります。" },
    } },
    .monthNames = { {
        { "1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월" },
        { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" },
        { "1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月" },
    } },
    .weekdayNames = { {
        { "일", "월", "화", "수", "목", "금", "토" },
        { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" },
        { "日", "月", "火", "水", "木", "金", "土" },
    } },
    .helpBubbles = { {
        { "알림음 미리 듣기, 알림 삭제,\n알림 켜고 끄기 버튼입니다.", "현재 설정된 알림 목록입니다.\n터치해서 설정을 바꿀 수 있습니다.", "터치하면 알림음을 녹음/MP3로\n사용할 수 있는 모드로 전환합니다.", "좌우로 드래그해 타이머/알람을\n추가할 수 있습니다. " },
        { "Play Beep Sound, Delete,\nOn/Off buttons.", "Activated Alarm List.\nTap to change settings.", "Tap to change the mode.\nYou can record sound as beep, or use mp3 files.", "Drag to left : Set Timer\nDrag to right : Set Alarm" },
        { "通知音試聴、通知の削除、\n通知オンとオフボタンです。", "現在設定されて通知リストです。\nタッチして設定を変えることができます。", "タッチすると、通知音を録音/MP3に\n使用可能なモードに変更されます。", "左右にドラッグして、タイマー/アラームを\n追加することができます。" },
    } },
    .weekdayKeys = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" },
};
// clang-format on
}

// The table is built from string literals alone, so it is ready before any code runs, and the
// reference and the pointers in it stay valid until the program ends. Indexing is not checked: the
// language index has to be 0, 1 or 2. A group given too few strings still compiles and leaves null
// pointers at its end, so a new text needs all three languages filled in. An empty string is a
// proper entry: the English year, day, hour and minute suffixes are empty, so code that appends a
// suffix needs no special case for English.
const TextCatalogue& catalogue()
{
    // Lent and not copied; callers should bind it to a const reference, as a copy would duplicate
    // the whole table of pointers.
    return texts;
}

} // namespace text
