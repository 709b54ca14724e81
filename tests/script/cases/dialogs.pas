// The dialog functions go to the host.
// input: Alice
// answer: yes
// answer: no
var name: String;
ShowMessage('Hello');
// expect: [message] Hello
name := InputBox('Title', 'Your name?', 'nobody');
// expect: [input] Title / Your name? / nobody
WriteLn(name);
// expect: Alice
name := InputBox('Title', 'Again?', 'nobody');
// expect: [input] Title / Again? / nobody
WriteLn(name);
// expect: nobody
if QuestionDlg('Sure?') then WriteLn('yes');
// expect: [question] Sure?
// expect: yes
if not OkCancelDlg('Go?') then WriteLn('cancelled');
// expect: [okcancel] Go?
// expect: cancelled
ErrorDlg('bad');
// expect: [error] bad
InformationDlg('info');
// expect: [information] info
